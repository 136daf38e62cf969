#pragma once
// IEEE 754 half-precision floats, the channels of the 16-bit floating-point colour format.
#include <cstdint>

namespace gfx {

// Rounded to the nearest half, ties to even; past the largest half, infinity.
uint16_t FloatToHalf(float value);
float HalfToFloat(uint16_t half);

}  // namespace gfx
