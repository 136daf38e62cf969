/*
 * Checks the arithmetic of a frame limiter on fixed counter readings, with no clock or waiting
 * involved. A frame time in seconds becomes a number of counter ticks; that number and the last
 * frame's reading then decide whether a frame is due and how many whole milliseconds remain. The
 * later tests get their tick count from TicksPerFrame, so an error there shows up in them too.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "main/frame_limiter.h"

namespace {

constexpr int64_t kTenMegahertz = 10'000'000;

TEST(FrameLimiter, TicksPerFrameMultipliesAs32BitFloatsAndTruncates) {
    const struct {
        float seconds;
        int64_t frequency;
        int64_t expected;
    } cases[] = {
        {0.01665f, kTenMegahertz, 166'500},
        {0.0333f, kTenMegahertz, 333'000},
        // 16.65 ticks: truncated, not rounded.
        {0.01665f, 1000, 16},
        // 2^24 + 1 has no float of its own: the product is worked out on 2^24.
        {1.0f, 16'777'217, 16'777'216},
        {0.0f, kTenMegahertz, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TicksPerFrame(c.seconds, c.frequency), c.expected) << c.seconds << " s at " << c.frequency;
    }
}

TEST(FrameLimiter, AFrameIsDueOnceItsTicksHavePassedOrAlwaysWithoutConstantFrameTime) {
    const int64_t ticks = TicksPerFrame(0.01665f, kTenMegahertz);
    // Well above zero, so that a reading one tick earlier is still a valid positive counter value.
    const int64_t last = 5'000'000;
    const struct {
        bool constant;
        int64_t now;
        bool due;
    } cases[] = {
        {true, last + 166'499, false},
        {true, last + 166'500, true},
        {true, last + 400'000, true},
        {true, last, false},
        // A counter reading before the last frame is not due.
        {true, last - 1, false},
        {false, last, true},
        {false, last + 1, true},
        {false, last - 1, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsFrameDue(c.constant, c.now, last, ticks), c.due)
            << (c.constant ? "constant, " : "free, ") << c.now - last << " ticks after the last frame";
    }
}

TEST(FrameLimiter, TheFirstFrameIsDueAtOnce) {
    // The last frame time starts at 0.
    EXPECT_TRUE(IsFrameDue(true, 123'456'789'012, 0, TicksPerFrame(0.01665f, kTenMegahertz)));
}

TEST(FrameLimiter, SleepsOnlyWhenMoreThanTwoWholeMillisecondsAreLeft) {
    const int64_t ticks = TicksPerFrame(0.01665f, kTenMegahertz);
    const int64_t last = 1'000'000;
    const int64_t due = last + ticks;
    const struct {
        int64_t ticksBeforeDue;
        int64_t milliseconds;
        bool sleeps;
    } cases[] = {
        {35'000, 3, true},
        {30'000, 3, true},
        {29'999, 2, false},
        {29'000, 2, false},
        {20'000, 2, false},
        {5'000, 0, false},
        {1, 0, false},
        {ticks, 16, true},
    };
    for (const auto& c : cases) {
        // At 10 MHz a millisecond is 10'000 ticks, and the rest is cut off: 29'999 ticks give 2
        // and 30'000 give 3. The row with ticks puts now exactly on the last frame, where 16.65 ms
        // give 16.
        const int64_t left = MillisecondsLeft(due - c.ticksBeforeDue, last, ticks, kTenMegahertz);
        EXPECT_EQ(left, c.milliseconds) << c.ticksBeforeDue << " ticks before the frame";
        EXPECT_EQ(left > kSpinMilliseconds, c.sleeps) << c.ticksBeforeDue << " ticks before the frame";
    }
}

}  // namespace
