/*
 * Converts a double to a 32-bit integer, settling NaN and out-of-range values before the cast.
 */
#include "platform/os/saturating_cast.h"

#include <cmath>
#include <limits>

namespace os {

int32_t TruncateToInt32(double value) {
    if (std::isnan(value)) return 0;
    // Both ends are exact in a double, so the comparisons involve no rounding.
    constexpr double kLowest = std::numeric_limits<int32_t>::min();
    constexpr double kHighest = std::numeric_limits<int32_t>::max();
    if (value <= kLowest) return std::numeric_limits<int32_t>::min();
    if (value >= kHighest) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

}  // namespace os
