/*
 * Checks the free vector functions against small hand-worked values. Some write through an output
 * pointer and others return their result; the two rotations differ in what they keep of the
 * input's length.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "basics/vector_helpers.h"
#include "tests/platform/gfx/math/math_expectations.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

TEST(VectorHelpers, ProductsAndDistances) {
    CVector3 out;
    CrossProduct(&out, {1, 2, 3}, {4, 5, 6});
    ExpectVec3Near(out, -3, 6, -3);
    EXPECT_FLOAT_EQ(DotProduct({1, 2, 3}, {4, -5, 6}), 12.0f);
    MultiplyComponents(&out, {1, 2, 3}, {4, -5, 0.5f});
    ExpectVec3Near(out, 4, -10, 1.5f);

    const CVector3 a(1, 2, 3);
    const CVector3 b(3, 5, 9);
    // The differences are 2, 3 and 6, and 4 + 9 + 36 = 49.
    EXPECT_FLOAT_EQ(DistanceBetween(&a, &b), 7.0f);
    EXPECT_FLOAT_EQ(Distance3D(a, b), 7.0f);
    EXPECT_FLOAT_EQ(Distance2D(1, 1, 4, 5), 5.0f);
}

TEST(VectorHelpers, NormaliseCopiesAndLeavesZeroAtZero) {
    ExpectVec2Near(NormaliseVector2({0, -2}), 0, -1);
    ExpectVec3Near(NormaliseVector3({2, 0, 0}), 1, 0, 0);
    // A tolerance of 0 demands exact zeros, so dividing by the zero length, which gives NaN, would
    // fail.
    ExpectVec2Near(NormaliseVector2({0, 0}), 0, 0, 0);
    ExpectVec3Near(NormaliseVector3({0, 0, 0}), 0, 0, 0, 0);
}

TEST(VectorHelpers, TwoDimensionalRotations) {
    CVector2 out;
    RotateVector2D(&out, {1, 0}, kPi / 2);
    ExpectVec2Near(out, 0, 1);
    RotateVector2D(&out, {2, 1}, kPi);
    ExpectVec2Near(out, -2, -1);
    CVector2 inPlace(0, 3);
    // Input and output are the same vector: y must be computed from the old x of 0, as the new x
    // of -3 would make it -3.
    RotateVector2D(&inPlace, inPlace, kPi / 2);
    ExpectVec2Near(inPlace, -3, 0);

    // Heading atan2(x, y): (0, 5) heads 0; minus a quarter turn heads to (-1, 0).
    RotateDirection2D(&out, {0, 5}, kPi / 2);
    // The result has length 1 although the input had 5; RotateVector2D would keep the length and
    // give (-5, 0).
    ExpectVec2Near(out, -1, 0);
    RotateDirection2D(&out, {3, 0}, -kPi / 2);
    ExpectVec2Near(out, 0, -1);
}

}  // namespace
