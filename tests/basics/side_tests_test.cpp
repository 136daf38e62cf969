#include <gtest/gtest.h>

#include <cmath>

#include "basics/side_tests.h"

namespace {

// axis1 x axis2 = (0, 0, 1) x (1, 0, 0) = (0, 1, 0): the side value is the direction's y.
const CVector3 kOrigin(0, 0, 0);
const CVector3 kAxis1(0, 0, 1);
const CVector3 kAxis2(1, 0, 0);

struct SideCase {
    CVector3 point;
    bool aboveRight;
    bool belowLeft;
};

TEST(SideTests3D, UseTheOnePercentThresholdEachWay) {
    const SideCase cases[] = {
        {{0, 1, 0}, true, false},
        {{0, -1, 0}, false, true},
        {{1, 0.02f, 0}, true, false},    // value 0.019996
        {{1, -0.02f, 0}, false, true},
        {{10, 0.05f, 0}, false, false},  // value 0.005: inside the dead band
        {{0, 0, 0}, false, false},       // the point itself: zero direction
    };
    for (const SideCase& c : cases) {
        SCOPED_TRACE(c.point.y);
        EXPECT_EQ(IsPointAbove(kOrigin, kAxis1, c.point, kAxis2), c.aboveRight);
        EXPECT_EQ(IsPointRight(kOrigin, kAxis1, c.point, kAxis2), c.aboveRight);
        EXPECT_EQ(IsPointBelow(kOrigin, kAxis1, c.point, kAxis2), c.belowLeft);
        EXPECT_EQ(IsPointLeft(kOrigin, kAxis1, c.point, kAxis2), c.belowLeft);
    }
    // Swapping the axes swaps the sides.
    EXPECT_TRUE(IsPointBelow(kOrigin, kAxis2, {0, 1, 0}, kAxis1));
}

TEST(SideTests3D, OutAngleIsTheArcCosineOfTheSideValue) {
    float angle = -1;
    IsPointAbove({5, 5, 5}, kAxis1, {5, 6, 5}, kAxis2, &angle);
    EXPECT_NEAR(angle, 0.0f, 1e-6f);
    IsPointBelow(kOrigin, kAxis1, {1, 0, 0}, kAxis2, &angle);
    EXPECT_NEAR(angle, 1.5707964f, 1e-6f);
    IsPointLeft(kOrigin, kAxis1, {0, -3, 0}, kAxis2, &angle);
    EXPECT_NEAR(angle, 3.1415927f, 1e-6f);
    // Axes longer than 1 push the value past 1; the angle stays defined.
    EXPECT_TRUE(IsPointAbove(kOrigin, {0, 0, 2}, {0, 1, 0}, kAxis2, &angle));
    EXPECT_EQ(angle, 0.0f);
}

TEST(SideTests3D, InFrontAndBehindBySignOfTheDotProduct) {
    EXPECT_TRUE(IsPointInFront({0, 0, 1}, {0.1f, 0, 0.5f}));
    EXPECT_FALSE(IsPointBehind({0, 0, 1}, {0.1f, 0, 0.5f}));
    EXPECT_TRUE(IsPointBehind({0, 0, 1}, {0, 3, -0.5f}));
    EXPECT_FALSE(IsPointInFront({0, 0, 1}, {1, 0, 0}));
    EXPECT_FALSE(IsPointBehind({0, 0, 1}, {1, 0, 0}));
}

TEST(SideTests2D, SidesOfAFacingDirection) {
    // Facing +y (heading 0): left is +x, right is -x (y runs down the screen).
    const CVector2 position(10, 10);
    const CVector2 facing(0, 3);
    EXPECT_TRUE(IsPointLeft2D(position, facing, {12, 10}));
    EXPECT_FALSE(IsPointRight2D(position, facing, {12, 10}));
    EXPECT_TRUE(IsPointRight2D(position, facing, {8, 11}));
    EXPECT_FALSE(IsPointLeft2D(position, facing, {8, 11}));
    // 1.57 falls short of a quarter turn by 0.0008, so straight ahead counts on both sides
    // and straight behind on neither.
    EXPECT_TRUE(IsPointLeft2D(position, facing, {10, 20}));
    EXPECT_TRUE(IsPointRight2D(position, facing, {10, 20}));
    EXPECT_FALSE(IsPointLeft2D(position, facing, {10, 0}));
    EXPECT_FALSE(IsPointRight2D(position, facing, {10, 0}));
    EXPECT_FALSE(IsPointLeft2D(position, facing, position));
}

}  // namespace
