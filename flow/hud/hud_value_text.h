#pragma once
// The text that a HUD text element writes for a game value: numbers padded, with decimals or
// as clock times by the element's display format, vectors and areas by their components,
// flags, texts, object names and input devices by name.
#include <cstdint>
#include <string>

#include "game/entities/property_slot.h"

constexpr int32_t kHudValueTextUnits = 63;

// Empty for a slot without a value and for a type and format that show nothing.
std::u16string HudValueText(const PropertySlot& slot, int32_t displayFormat);
