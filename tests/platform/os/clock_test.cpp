/*
 * Compares the clock's date and time strings with the C library's local time, and checks that the
 * monotonic clock does not run backwards. The wall clock can tick between two calls, so exact
 * values are compared only when the readings before and after agree.
 */
#include <ctime>
#include <regex>

#include <gtest/gtest.h>

#include "platform/os/clock.h"

namespace {

std::string LocalNow(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    // strftime returns the length written, or 0 if the text does not fit, which would give an
    // empty string.
    return std::string(text, std::strftime(text, sizeof text, format, &local));
}


TEST(Clock, DateIsMonthDayYearAndTimeIsHoursMinutesSecondsOfLocalTime) {
    const std::string dateBefore = LocalNow("%m/%d/%y");
    const std::string date = os::DateString();
    const std::string dateAfter = LocalNow("%m/%d/%y");
    // The shape is checked even when the exact value cannot be.
    EXPECT_TRUE(std::regex_match(date, std::regex(R"((0[1-9]|1[0-2])/(0[1-9]|[12]\d|3[01])/\d\d)"))) << date;
    // Two equal reads around the call pin the value; different ones mean midnight passed.
    if (dateBefore == dateAfter) {
        EXPECT_EQ(date, dateBefore);
    }

    const std::string timeBefore = LocalNow("%H:%M:%S");
    const std::string time = os::TimeString();
    const std::string timeAfter = LocalNow("%H:%M:%S");
    EXPECT_TRUE(std::regex_match(time, std::regex(R"(([01]\d|2[0-3]):[0-5]\d:[0-5]\d)"))) << time;
    if (timeBefore == timeAfter) {
        EXPECT_EQ(time, timeBefore);
    }
}

TEST(Clock, MonotonicSecondsNeverGoBack) {
    double previous = os::MonotonicSeconds();
    for (int i = 0; i < 1000; ++i) {
        const double now = os::MonotonicSeconds();
        // Equal readings are allowed, as calls may come faster than the clock advances.
        ASSERT_GE(now, previous);
        previous = now;
    }
}

}  // namespace
