#pragma once
// The runtime's local date and time strings, and a monotonic clock.
#include <string>

namespace os {

// "mm/dd/yy", two digits each.
std::string DateString();
// "hh:mm:ss", 24-hour.
std::string TimeString();

// Seconds since an arbitrary fixed point; never goes backwards.
double MonotonicSeconds();

}  // namespace os
