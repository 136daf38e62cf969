/*
 * Formats the local wall-clock time into short strings, and separately reads a steady clock for
 * measuring intervals.
 */
#include "platform/os/clock.h"

#include <chrono>
#include <ctime>

namespace os {

namespace {

std::string FormatNow(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Both formats give 8 characters and a terminator; strftime returns 0 for a result that does
    // not fit, which would give an empty string.
    char text[16];
    const size_t length = std::strftime(text, sizeof text, format, &local);
    return std::string(text, length);
}

}  // namespace

std::string DateString() { return FormatNow("%m/%d/%y"); }

std::string TimeString() { return FormatNow("%H:%M:%S"); }

double MonotonicSeconds() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

}  // namespace os
