#pragma once
// Conversions between 8-bit text (UTF-8), UTF-16 buffers and numbers.
#include <cstddef>
#include <cstdint>
#include <string>

// Converts text into buffer, at most capacity - 1 units and always terminated;
// a character that does not fit whole is left out. False without a buffer or
// capacity (nothing written) and for null text (buffer emptied).
bool NarrowToWide(const char* text, char16_t* buffer, size_t capacity);
// The same towards UTF-8, capacity in bytes.
bool WideToNarrow(const char16_t* text, char* buffer, size_t capacity);

std::u16string IntToWString(int32_t value);
// Two decimals.
std::u16string FloatToWString(float value);
