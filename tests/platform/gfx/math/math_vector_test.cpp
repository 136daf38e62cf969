/*
 * Checks normalising, cross product, dot product and length on vectors whose results are easy to
 * work out by hand.
 */
#include <gtest/gtest.h>

#include "platform/gfx/math/math_vector.h"
#include "tests/platform/gfx/math/math_expectations.h"

namespace {

TEST(MathVector, NormalizeGivesUnitLengthAndZeroForZero) {
    ExpectVec2Near(gfx::Vec2Normalize({3.0f, -4.0f}), 0.6f, -0.8f);
    ExpectVec3Near(gfx::Vec3Normalize({0.0f, 3.0f, 4.0f}), 0.0f, 0.6f, 0.8f);
    // There is no direction to keep, so the result must be exactly zero, not the NaN of 0 / 0.
    const gfx::Vec2 zero2 = gfx::Vec2Normalize({0.0f, 0.0f});
    EXPECT_EQ(zero2.x, 0.0f);
    EXPECT_EQ(zero2.y, 0.0f);
    const gfx::Vec3 zero3 = gfx::Vec3Normalize({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(zero3.x, 0.0f);
    EXPECT_EQ(zero3.y, 0.0f);
    EXPECT_EQ(zero3.z, 0.0f);
}

TEST(MathVector, CrossFollowsTheLeftHandedAxes) {
    // x cross y is z whatever the handedness; the order of the arguments matters.
    ExpectVec3Near(gfx::Vec3Cross({1, 0, 0}, {0, 1, 0}), 0, 0, 1);
    ExpectVec3Near(gfx::Vec3Cross({0, 1, 0}, {1, 0, 0}), 0, 0, -1);
    // 2 * 6 - 3 * 5 = -3, 3 * 4 - 1 * 6 = 6, 1 * 5 - 2 * 4 = -3.
    ExpectVec3Near(gfx::Vec3Cross({1, 2, 3}, {4, 5, 6}), -3, 6, -3);
    EXPECT_FLOAT_EQ(gfx::Vec3Dot({1, 2, 3}, {4, -5, 6}), 12.0f);
    // The root of 4 + 9 + 36.
    EXPECT_FLOAT_EQ(gfx::Vec3Length({2, 3, 6}), 7.0f);
}

}  // namespace
