/*
 * Checks the small float helpers at their limits: the ends of a range, the edge of a dead zone, an
 * exact tolerance, and halves and negative values when snapping to a grid.
 */
#include <gtest/gtest.h>

#include "basics/scalar_maths.h"

namespace {

TEST(Clamp, KeepsValuesInsideTheRange) {
    EXPECT_EQ(Clamp(-1.0f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(Clamp(2.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Clamp(0.25f, 0.0f, 1.0f), 0.25f);
    EXPECT_FLOAT_EQ(RemapClamped(0, 10, 0, 100, 5), 50.0f);
    EXPECT_FLOAT_EQ(RemapClamped(0, 10, 0, 100, 20), 100.0f);
    EXPECT_FLOAT_EQ(RemapClamped(2, 4, -1, 1, 1), -1.0f);
}

// Outside the zone the rest is stretched to reach 1: (0.6 - 0.2) / (1 - 0.2) = 0.5, with the sign
// kept. The edge value 0.2 itself gives 0.
TEST(ApplyDeadZone, ZeroesTheMiddleAndStretchesTheRest) {
    const struct {
        float in, out;
    } cases[] = {{0.6f, 0.5f}, {-0.6f, -0.5f}, {0.1f, 0.0f}, {-0.2f, 0.0f}, {0.2f, 0.0f}, {1.0f, 1.0f}, {-1.0f, -1.0f}};
    for (const auto& c : cases) {
        float value = c.in;
        ApplyDeadZone(&value, 0.2f);
        EXPECT_NEAR(value, c.out, 1e-6f) << c.in;
    }
}

// Quarters are exact in binary, so the difference equals the tolerance without rounding.
TEST(NearlyEqual, IncludesTheToleranceOnBothSides) {
    EXPECT_TRUE(NearlyEqual(1.0f, 1.25f, 0.25f));
    EXPECT_TRUE(NearlyEqual(1.25f, 1.0f, 0.25f));
    EXPECT_FALSE(NearlyEqual(1.0f, 1.5f, 0.25f));
    EXPECT_FALSE(NearlyEqual(1.5f, 1.0f, 0.25f));
}

// With a step of 2, rounding 2.5 / 2 = 1.25 would give 2; the fraction 0.5 of the value itself
// rounds up to 4.
TEST(SnapToGrid, RoundsHalvesAwayFromZeroWithAStepOfOne) {
    const struct {
        float in, out;
    } cases[] = {{2.5f, 3}, {-2.5f, -3}, {2.4f, 2}, {-2.4f, -2}, {0.5f, 1}, {-0.5f, -1}, {7.0f, 7}, {2.99f, 3}};
    for (const auto& c : cases) EXPECT_EQ(SnapToGrid(c.in, 1.0f), c.out) << c.in;
    // The fraction is taken of the value, not of value / step.
    EXPECT_EQ(SnapToGrid(2.5f, 2.0f), 4.0f);
}

// A negative value has no positive fraction, so -2.5 just loses its fraction and becomes -2.
TEST(SnapUpToGrid, RoundsUpAnyPositiveFraction) {
    const struct {
        float in, out;
    } cases[] = {{2.1f, 3}, {2.0f, 2}, {0.0f, 0}, {-2.5f, -2}, {0.001f, 1}};
    for (const auto& c : cases) EXPECT_EQ(SnapUpToGrid(c.in, 1.0f), c.out) << c.in;
}

}  // namespace
