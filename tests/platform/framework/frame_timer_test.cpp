/*
 * Feeds made-up clock readings, in seconds, to FrameTimer and checks the elapsed time, total time
 * and frame rate that come out. Each test advances a fresh timer in sequence, so a check depends
 * on the readings before it.
 */
#include <gtest/gtest.h>

#include "platform/framework/frame_timer.h"

namespace {

using framework::FrameTimer;

TEST(FrameworkFrameTimer, RealTimeIsTheTimeBetweenReadings) {
    FrameTimer timer;
    // The first reading only sets the starting point, so neither time moves yet.
    timer.Advance(10.0);
    EXPECT_EQ(timer.GetElapsedTime(), 0.0f);
    EXPECT_EQ(timer.GetTime(), 0.0);
    timer.Advance(10.25);
    EXPECT_EQ(timer.GetElapsedTime(), 0.25f);
    timer.Advance(11.75);
    EXPECT_EQ(timer.GetElapsedTime(), 1.5f);
    EXPECT_DOUBLE_EQ(timer.GetTime(), 1.75);
}

TEST(FrameworkFrameTimer, AReadingFromThePastLastsNothing) {
    FrameTimer timer;
    timer.Advance(5.0);
    timer.Advance(4.0);
    EXPECT_EQ(timer.GetElapsedTime(), 0.0f);
    // The earlier reading became the new base: 4.5 - 4.0 gives 0.5.
    timer.Advance(4.5);
    EXPECT_EQ(timer.GetElapsedTime(), 0.5f);
}

TEST(FrameworkFrameTimer, ConstantFrameTimeIgnoresTheReadings) {
    FrameTimer timer;
    timer.SetConstantFrameTime(true, 0.01665f);
    timer.Advance(1.0);
    EXPECT_EQ(timer.GetElapsedTime(), 0.01665f);
    timer.Advance(3.0);
    EXPECT_EQ(timer.GetElapsedTime(), 0.01665f);
    // Here the first Advance counts as a full frame too.
    EXPECT_DOUBLE_EQ(timer.GetTime(), 2 * double{0.01665f});
    timer.SetConstantFrameTime(false, 0.0333f);
    EXPECT_FALSE(timer.IsConstantFrameTime());
    EXPECT_EQ(timer.GetTimePerFrame(), 0.0333f);
    // The ignored readings were still remembered, hence 3.5 - 3.0.
    timer.Advance(3.5);
    EXPECT_EQ(timer.GetElapsedTime(), 0.5f);
}

TEST(FrameworkFrameTimer, APauseIsNotCaughtUpAfterwards) {
    FrameTimer timer;
    timer.Advance(0.0);
    timer.Advance(1.0);
    timer.SetPaused(true);
    timer.Advance(5.0);
    EXPECT_EQ(timer.GetElapsedTime(), 0.0f);
    EXPECT_EQ(timer.GetTime(), 1.0);
    timer.SetPaused(false);
    timer.Advance(5.25);
    EXPECT_EQ(timer.GetElapsedTime(), 0.25f);
    EXPECT_EQ(timer.GetTime(), 1.25);
}

TEST(FrameworkFrameTimer, FramesPerSecondCountsTheFramesOfASpan) {
    FrameTimer timer;
    timer.Advance(0.0);
    // These readings stop at 0.975, short of the full second that yields a rate.
    for (int frame = 1; frame < 40; ++frame) timer.Advance(frame / 40.0);
    EXPECT_EQ(timer.GetFramesPerSecond(), 0.0f);
    timer.Advance(1.0);
    EXPECT_FLOAT_EQ(timer.GetFramesPerSecond(), 40.0f);
    for (int frame = 1; frame <= 10; ++frame) timer.Advance(1.0 + frame / 5.0);
    EXPECT_FLOAT_EQ(timer.GetFramesPerSecond(), 5.0f);
}

}  // namespace
