#pragma once
// Default names of the form prefix + number ("Level 3", "Light_7"), where a new name takes
// one past the highest number in use.
#include <cstddef>
#include <cstdint>
#include <string_view>

// The number after the prefix (compared without regard to case), 0 without digits; -1 when
// the name does not start with the prefix. Numbers too large for a name are held at the
// largest one that still has a successor.
int32_t NumberAfterPrefix(const char16_t* name, std::u16string_view prefix);
// prefix + number, cut to fit units (terminator included).
void WriteNumberedName(char16_t* out, size_t units, std::u16string_view prefix, int32_t number);
