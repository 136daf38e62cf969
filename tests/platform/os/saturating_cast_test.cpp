/*
 * Checks the conversion of a double to int32_t against a table: the fraction is dropped, a value
 * beyond either limit gives that limit, and NaN gives 0.
 */
#include "platform/os/saturating_cast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(TruncateToInt32, TruncatesTowardsZeroAndSaturatesWhatDoesNotFit) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const struct {
        // Both limits are exact in a double, so 2147483648.0 and -2147483649.0 lie exactly one
        // past them.
        double value;
        int32_t expected;
    } cases[] = {
        {12.99, 12},
        {-12.99, -12},
        {0.0, 0},
        {-0.0, 0},
        {2147483647.0, kMax},
        {2147483648.0, kMax},
        {-2147483648.0, kMin},
        {-2147483649.0, kMin},
        {1e30, kMax},
        {-1e30, kMin},
        {kInfinity, kMax},
        {-kInfinity, kMin},
        {std::nan(""), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(os::TruncateToInt32(c.value), c.expected) << c.value;
}

}  // namespace
