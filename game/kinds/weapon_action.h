#pragma once
// Which entity actions belong to weapons: the fire codes, the directional fire codes and the
// reload and weapon-choice codes.
#include <cstdint>

enum class FireDirection { None, Yaw, Pitch, Roll, Flat };

// "Fire 1" to "Fire 5", "Reload", "Previous Weapon", "Next Weapon", "Select Weapon", the eight
// directional fire codes and "Fire 6" to "Fire 12".
bool IsWeaponAction(int32_t code);
bool IsFireCode(int32_t code);
bool IsDirectionalFireCode(int32_t code);
// How a directional fire code turns its bullet; None for another code.
FireDirection DirectionOfFireCode(int32_t code);
