/*
 * Converts between 32-bit floats and 16-bit half floats by taking apart sign, exponent and
 * mantissa. FloatToHalf rounds to nearest with ties to even, through RoundAway for normal and
 * subnormal results alike; HalfToFloat needs no rounding, since a float holds every finite half
 * exactly.
 */
#include "platform/gfx/math/half_float.h"

#include <bit>
#include <cmath>

namespace gfx {

namespace {

constexpr uint32_t kFloatMantissaBits = 23;
constexpr uint32_t kHalfMantissaBits = 10;
constexpr uint32_t kDroppedBits = kFloatMantissaBits - kHalfMantissaBits;
constexpr int32_t kFloatBias = 127;
constexpr int32_t kHalfBias = 15;
constexpr uint32_t kHalfInfinity = 0x7C00;
constexpr uint32_t kHalfQuietNan = 0x7E00;

// Drops the low bits of a mantissa, rounding to nearest with ties to even.
uint32_t RoundAway(uint32_t mantissa, uint32_t dropped) {
    const uint32_t kept = mantissa >> dropped;
    const uint32_t rest = mantissa & ((1u << dropped) - 1);
    const uint32_t halfway = 1u << (dropped - 1);
    // With 13 bits dropped, 0x1000 and 0x3000 are both ties: the first keeps 0 and stays, the
    // second keeps 1 and goes up to 2.
    return kept + (rest > halfway || (rest == halfway && (kept & 1) != 0) ? 1 : 0);
}

}  // namespace

uint16_t FloatToHalf(float value) {
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    const uint32_t sign = (bits >> 16) & 0x8000;
    const int32_t exponent = static_cast<int32_t>((bits >> kFloatMantissaBits) & 0xFF);
    const uint32_t mantissa = bits & ((1u << kFloatMantissaBits) - 1);
    if (exponent == 0xFF) return static_cast<uint16_t>(sign | (mantissa != 0 ? kHalfQuietNan : kHalfInfinity));
    const int32_t halfExponent = exponent - kFloatBias + kHalfBias;
    // A carry out of the mantissa steps the exponent up, which the sum does by itself.
    if (halfExponent >= 1) {
        const uint32_t rounded = (static_cast<uint32_t>(halfExponent) << kHalfMantissaBits) +
                                 RoundAway(mantissa, kDroppedBits);
        // 65520 shows the carry: exponent 30 gives 0x7800, the mantissa rounds up to 0x400, and
        // the sum is 0x7C00, infinity. Larger exponents are clamped to it.
        return static_cast<uint16_t>(sign | (rounded >= kHalfInfinity ? kHalfInfinity : rounded));
    }
    // Below the smallest normal half: a subnormal, or zero.
    const int32_t shift = static_cast<int32_t>(kDroppedBits) + 1 - halfExponent;
    // Past a shift of 24 the value is below half the smallest subnormal, so only the sign is left.
    if (shift > static_cast<int32_t>(kFloatMantissaBits) + 1) return static_cast<uint16_t>(sign);
    // A subnormal has no implied leading one, so it is set explicitly before the shift: 2^-24 has
    // a shift of 23 and gives 1.
    return static_cast<uint16_t>(sign | RoundAway(mantissa | 1u << kFloatMantissaBits, static_cast<uint32_t>(shift)));
}

float HalfToFloat(uint16_t half) {
    const float sign = (half & 0x8000) != 0 ? -1.0f : 1.0f;
    const int32_t exponent = (half >> kHalfMantissaBits) & 0x1F;
    const auto mantissa = static_cast<float>(half & ((1u << kHalfMantissaBits) - 1));
    // A NaN loses its sign and payload.
    if (exponent == 0x1F) return mantissa != 0 ? std::nanf("") : sign * INFINITY;
    if (exponent == 0) return sign * std::ldexp(mantissa, 1 - kHalfBias - static_cast<int32_t>(kHalfMantissaBits));
    // 1024 is the implied leading one in units of the last mantissa bit: 0x3C00 gives 1024 * 2^-10
    // = 1.
    return sign * std::ldexp(1024.0f + mantissa, exponent - kHalfBias - static_cast<int32_t>(kHalfMantissaBits));
}

}  // namespace gfx
