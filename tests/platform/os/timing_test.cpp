/*
 * Checks that the tick counter does not decrease between reads and that both clocks advance by at
 * least the length of a sleep.
 */
#include <gtest/gtest.h>

#include "platform/os/timing.h"

namespace {

TEST(Timing, CounterRunsAtTenMegahertzAndNeverGoesBack) {
    EXPECT_EQ(os::QueryPerformanceFrequency(), 10'000'000);
    int64_t last = os::QueryPerformanceCounter();
    for (int i = 0; i < 1000; ++i) {
        const int64_t now = os::QueryPerformanceCounter();
        ASSERT_GE(now, last);
        last = now;
    }
}

TEST(Timing, SleepLastsAtLeastItsTimeOnBothClocks) {
    const int64_t ticksBefore = os::QueryPerformanceCounter();
    const uint32_t msBefore = os::TimeGetTime();
    os::Sleep(20);
    // 20 * 10,000,000 / 1000 is 200,000 ticks.
    EXPECT_GE(os::QueryPerformanceCounter() - ticksBefore, 20 * os::QueryPerformanceFrequency() / 1000);
    // Unsigned subtraction still gives the elapsed time if the millisecond count wraps between the
    // two readings.
    EXPECT_GE(static_cast<uint32_t>(os::TimeGetTime() - msBefore), 20u);
    os::Sleep(0);
}

}  // namespace
