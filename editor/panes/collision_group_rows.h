#pragma once
// The names of the 52 collision groups a model information can belong to.
#include <cstdint>

inline constexpr int32_t kCollisionGroupCount = 52;

// "All", "Player", ... "Custom 1" to "Custom 20", "Upgrade 1" to "Upgrade 24"; a group outside
// the table, as a damaged record may hold, is "None".
const char16_t* CollisionGroupName(int32_t group);
