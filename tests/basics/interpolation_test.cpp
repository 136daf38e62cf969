/*
 * Checks one interpolation step by its result and by what it does to the timer. Calls pass start,
 * target, current value, mode, a filler, duration, timer and time step. Modes 1 to 3 move from the
 * current value and leave the timer alone, mode 4 eases from the start by elapsed time, and
 * arriving sets a given timer to the duration.
 */
#include <gtest/gtest.h>

#include "basics/interpolation.h"

namespace {

// Filler for the fifth argument; no expected result depends on it.
constexpr float kUnused = 123.0f;

TEST(InterpolateTowards, ArrivedValuesSnapAndFinishTheTimer) {
    float timer = 0.3f;
    // 9.999995 is close enough to count as arrived, so the exact target comes back and the timer
    // jumps from 0.3 to 2.
    EXPECT_EQ(InterpolateTowards(0, 10, 9.999995f, 4, kUnused, 2, &timer, 0.1f), 10.0f);
    EXPECT_EQ(timer, 2.0f);
    EXPECT_EQ(InterpolateTowards(0, 10, 10, 1, kUnused, 2, nullptr, 0.1f), 10.0f);
}

TEST(InterpolateTowards, StepModesMoveByAFractionOfTheGap) {
    float timer = 0.5f;
    const struct {
        int mode;
        float expected;
    } cases[] = {{1, 2.4f}, {2, 3.0f}, {3, 4.0f}};  // 2 + 8 x k / 2
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(InterpolateTowards(0, 10, 2, c.mode, kUnused, 2, &timer, 0.1f), c.expected) << c.mode;
    }
    EXPECT_EQ(timer, 0.5f);  // untouched by the step modes
    // From -2 the gap is -8; half of it over a duration of 1 gives -6.
    EXPECT_FLOAT_EQ(InterpolateTowards(0, -10, -2, 3, kUnused, 1, nullptr, 0.1f), -6.0f);
}

TEST(InterpolateTowards, OtherModesWithoutATimerJump) {
    EXPECT_EQ(InterpolateTowards(0, 10, 2, 4, kUnused, 2, nullptr, 0.1f), 10.0f);
    EXPECT_EQ(InterpolateTowards(0, 10, 2, 0, kUnused, 2, nullptr, 0.1f), 10.0f);
    EXPECT_EQ(InterpolateTowards(0, 10, 2, 9, kUnused, 2, nullptr, 0.1f), 10.0f);
}

TEST(InterpolateTowards, ModeFourEasesInOverTheDuration) {
    float timer = 0.0f;
    // One second of a two-second ease: h = 0.5, start + 0.25 x (target - start).
    EXPECT_FLOAT_EQ(InterpolateTowards(0, 10, 0, 4, kUnused, 2, &timer, 1.0f), 2.5f);
    EXPECT_EQ(timer, 1.0f);
    // The timer carries on from 1.0 to 1.5, so h = 0.75 and h squared is 0.5625.
    EXPECT_FLOAT_EQ(InterpolateTowards(0, 10, 2.5f, 4, kUnused, 2, &timer, 0.5f), 0.5625f * 10);
    timer = 0.0f;
    EXPECT_FLOAT_EQ(InterpolateTowards(10, 0, 10, 4, kUnused, 2, &timer, 1.0f), 7.5f);
    // The direction comes from the current value: past the target it eases the other way.
    timer = 0.0f;
    // The current value 12 lies above 10, so the step is taken away from the start: 0 - 0.25 x 10.
    EXPECT_FLOAT_EQ(InterpolateTowards(0, 10, 12, 4, kUnused, 2, &timer, 1.0f), -2.5f);
}

TEST(InterpolateTowards, TimedModesFinishAtTheDuration) {
    float timer = 1.5f;
    // 1.5 + 0.6 passes the duration, so the timer is held at 2.0 instead of 2.1.
    EXPECT_EQ(InterpolateTowards(0, 10, 7, 4, kUnused, 2, &timer, 0.6f), 10.0f);
    EXPECT_EQ(timer, 2.0f);
    timer = 0.0f;
    // Mode 5 jumps to the target though only 0.25 of 2 seconds have passed.
    EXPECT_EQ(InterpolateTowards(0, 10, 7, 5, kUnused, 2, &timer, 0.25f), 10.0f);
    EXPECT_EQ(timer, 0.25f);  // other timed modes still count
}

TEST(InterpolateTowards, ZeroDurationArrivesAtOnce) {
    float timer = 0.7f;
    for (int mode : {1, 3, 4}) {
        EXPECT_EQ(InterpolateTowards(0, 10, 2, mode, kUnused, 0, &timer, 0.1f), 10.0f) << mode;
        // The timer is set to the duration, which is zero here.
        EXPECT_EQ(timer, 0.0f);
    }
    EXPECT_EQ(InterpolateTowards(0, 10, 2, 2, kUnused, -1, nullptr, 0.1f), 10.0f);
}

}  // namespace
