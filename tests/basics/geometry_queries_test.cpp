/*
 * Checks closest points, distances and overlap tests against values worked out by hand. The cases
 * sit on or near the limits, where a change from <= to <, or from squared to plain lengths, would
 * show.
 */
#include <gtest/gtest.h>

#include "basics/geometry_queries.h"
#include "tests/platform/gfx/math/math_expectations.h"

namespace {

TEST(ClosestPointOnSegment, ClampsToTheEndsAndProjectsBetween) {
    const CVector3 a(0, 0, 0);
    const CVector3 b(10, 0, 0);
    // Here t is the undivided dot product of P - A with d = B - A. For {10, 5, 0} it is 100, equal
    // to d . d, which gives B; for {4, 3, -2} it is 40, and 40 / 100 along the segment is x = 4.
    const struct {
        CVector3 p;
        CVector3 closest;
    } cases[] = {
        {{-5, 3, 0}, a},          // before A
        {{0, 3, 0}, a},           // t = 0
        {{15, 3, 0}, b},          // past B
        {{10, 5, 0}, b},          // t = d . d exactly
        {{4, 3, -2}, {4, 0, 0}},  // between
    };
    for (const auto& c : cases) {
        CVector3 out;
        ClosestPointOnSegment(&out, c.p, a, b);
        ExpectVec3Near(out, c.closest.x, c.closest.y, c.closest.z);
    }
    CVector3 out;
    // Both ends coincide, so d . d is 0 and the result must be that one point.
    ClosestPointOnSegment(&out, {3, 3, 3}, {1, 1, 1}, {1, 1, 1});
    ExpectVec3Near(out, 1, 1, 1);
}

TEST(ClosestPointOnSegment, DistanceIsToTheNearestPointOfTheSegment) {
    EXPECT_FLOAT_EQ(DistanceToSegment({4, 3, 0}, {0, 0, 0}, {10, 0, 0}), 3.0f);
    // Past B the distance is to B itself: 3 along and 4 across give 5.
    EXPECT_FLOAT_EQ(DistanceToSegment({13, 4, 0}, {0, 0, 0}, {10, 0, 0}), 5.0f);
    EXPECT_FLOAT_EQ(DistanceToSegment({-3, 0, -4}, {0, 0, 0}, {10, 0, 0}), 5.0f);
}

TEST(SpheresOverlap, ComparesTheSumOfSquaredRadii) {
    // Two unit spheres 1.5 apart intersect, yet 1 + 1 < 2.25.
    EXPECT_TRUE(SpheresOverlap({0, 0, 0}, 1, {1.4f, 0, 0}, 1));
    // The usual (1 + 1) squared = 4 would accept this pair. The case above passes because 1.96 is
    // below 2.
    EXPECT_FALSE(SpheresOverlap({0, 0, 0}, 1, {1.5f, 0, 0}, 1));
    EXPECT_FALSE(SpheresOverlap({1, 2, 3}, 3, {1, 6, 3}, 0.5f));  // 9.25 < 16
    EXPECT_TRUE(SpheresOverlap({1, 2, 3}, 3, {1, 6, 3}, 3));     // 18 >= 16
}

TEST(SphereTouchesBox, SumsTheGapsToTheFaces) {
    const CVector3 centre(0, 0, 0);
    const CVector3 size(2, 2, 2);  // faces at -1 and 1
    // The gap to the face is 1.5 - 1 = 0.5, so a radius of 0.6 reaches it and 0.4 does not.
    EXPECT_TRUE(SphereTouchesBox({1.5f, 0, 0}, 0.6f, centre, size));
    EXPECT_TRUE(SphereTouchesBox({-1.5f, 0, 0}, 0.6f, centre, size));
    EXPECT_TRUE(SphereTouchesBox({0, 0, 1.5f}, 0.6f, centre, size));
    EXPECT_FALSE(SphereTouchesBox({1.5f, 0, 0}, 0.4f, centre, size));
    // 0.5 beyond on two axes: the gap is sqrt(0.5) = 0.70711.
    EXPECT_TRUE(SphereTouchesBox({1.5f, -1.5f, 0}, 0.7072f, centre, size));
    EXPECT_FALSE(SphereTouchesBox({1.5f, -1.5f, 0}, 0.707f, centre, size));
    EXPECT_TRUE(SphereTouchesBox({0.3f, -0.9f, 0.2f}, 0.0f, centre, size));  // inside
    // An off-centre box of unequal sides.
    EXPECT_TRUE(SphereTouchesBox({10, 0, 0}, 1.0f, {5, 0, 0}, {8, 1, 1}));
    // Size is the full side, so the box ends at x = 5 + 8 / 2 = 9, a gap of 1. A radius of exactly
    // 1.0 touches; 0.9 falls short.
    EXPECT_FALSE(SphereTouchesBox({10, 0, 0}, 0.9f, {5, 0, 0}, {8, 1, 1}));
}

}  // namespace
