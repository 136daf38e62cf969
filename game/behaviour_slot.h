#pragma once
// The events that the 24 behaviour bindings of entities, systems and the game state answer;
// the same number means the same event for all three.
#include <cstdint>

constexpr int32_t kBehaviourSlotCount = 24;

enum class BehaviourSlot : int32_t {
    EveryFrame = 0,
};
