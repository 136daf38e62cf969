/*
 * Pins the convention for a plane made from three points: (a, b, c) is a unit normal, and a point
 * on the plane gives a x + b y + c z + d = 0.
 */
#include "platform/gfx/math/math_plane.h"

#include <gtest/gtest.h>

namespace {

TEST(MathPlane, ThreePointsGiveTheUnitNormalAndTheDistanceTerm) {
    // Counter-clockwise seen from +y in the x-z plane at height 2 turns the normal down.
    const gfx::Plane raised = gfx::PlaneFromPoints({0, 2, 0}, {1, 2, 0}, {0, 2, 1});
    EXPECT_FLOAT_EQ(raised.a, 0.0f);
    EXPECT_FLOAT_EQ(raised.b, -1.0f);
    EXPECT_FLOAT_EQ(raised.c, 0.0f);
    // At height 2, -1 * 2 + d = 0.
    EXPECT_FLOAT_EQ(raised.d, 2.0f);
    const gfx::Plane slanted = gfx::PlaneFromPoints({3, 0, 0}, {0, 3, 0}, {0, 0, 3});
    EXPECT_NEAR(slanted.a, 0.57735f, 1e-5f);
    EXPECT_NEAR(slanted.b, 0.57735f, 1e-5f);
    EXPECT_NEAR(slanted.c, 0.57735f, 1e-5f);
    EXPECT_NEAR(slanted.d, -3.0f * 0.57735f, 1e-5f);
}

TEST(MathPlane, PointsOnOneLineGiveTheZeroNormal) {
    // Parallel edges have a zero cross product, with no length to divide by; comparing with 0 also
    // rejects NaN.
    const gfx::Plane line = gfx::PlaneFromPoints({0, 0, 0}, {1, 1, 1}, {2, 2, 2});
    EXPECT_EQ(line.a, 0.0f);
    EXPECT_EQ(line.b, 0.0f);
    EXPECT_EQ(line.c, 0.0f);
    EXPECT_EQ(line.d, 0.0f);
}

}  // namespace
