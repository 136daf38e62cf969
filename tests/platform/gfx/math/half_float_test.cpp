#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/gfx/math/half_float.h"

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

TEST(HalfFloat, ValuesRoundToTheNearestHalfWithTiesToEven) {
    struct Case {
        float value;
        uint16_t half;
        bool isHalf;  // read back unchanged
    };
    const Case cases[] = {
        {0.0f, 0x0000, true},
        {-0.0f, 0x8000, true},
        {1.0f, 0x3C00, true},
        {-2.0f, 0xC000, true},
        {0.5f, 0x3800, true},
        {65504.0f, 0x7BFF, true},
        {6.1035156e-5f, 0x0400, true},    // the smallest normal half
        {6.0975552e-5f, 0x03FF, true},    // the largest subnormal
        {5.9604645e-8f, 0x0001, true},    // the smallest subnormal
        {1.0009766f, 0x3C01, true},
        {kInfinity, 0x7C00, true},
        {-kInfinity, 0xFC00, true},
        {65520.0f, 0x7C00, false},        // halfway past the largest: up to infinity
        {1e6f, 0x7C00, false},
        {-1e6f, 0xFC00, false},
        {2.9802322e-8f, 0x0000, false},   // half the smallest subnormal: the even zero
        {4.4703484e-8f, 0x0001, false},
        {1.00048828125f, 0x3C00, false},  // ties go to the even mantissa
        {1.00146484375f, 0x3C02, false},
        {0.33325195f, 0x3555, true},
        {0.3333333f, 0x3555, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(gfx::FloatToHalf(c.value), c.half);
        if (c.isHalf) {
            EXPECT_EQ(gfx::HalfToFloat(c.half), c.value);
        }
    }
    EXPECT_TRUE(std::isnan(gfx::HalfToFloat(gfx::FloatToHalf(std::nanf("")))));
}

}  // namespace
