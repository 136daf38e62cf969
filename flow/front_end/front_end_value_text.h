#pragma once
// The text an element shows for a game value, by the value's type and the element's display format.
#include <cstddef>
#include <cstdint>

struct PropertySlot;

constexpr size_t kValueTextUnits = 64;

// Empty for a slot without a value and for a type and format that show nothing.
void FormatValueText(const PropertySlot& slot, int32_t displayFormat, char16_t* text, size_t capacity);
