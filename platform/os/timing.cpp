/*
 * Derives ticks and milliseconds from one monotonic clock, which setting the system time does not
 * move, and sleeps through nanosleep.
 */
#include "platform/os/timing.h"

#include <cerrno>
#include <ctime>

namespace os {

namespace {

timespec Monotonic() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now;
}

}  // namespace

int64_t QueryPerformanceFrequency() { return kPerformanceFrequency; }

int64_t QueryPerformanceCounter() {
    const timespec now = Monotonic();
    // 2 s and 500 ns give 20,000,005 ticks.
    return int64_t{now.tv_sec} * kPerformanceFrequency + now.tv_nsec / 100;
}

uint32_t TimeGetTime() {
    const timespec now = Monotonic();
    return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1'000'000u);
}

void Sleep(uint32_t ms) {
    // nanosleep rejects 1,000,000,000 ns or more, so 1500 ms splits into 1 s and 500,000,000 ns.
    timespec left{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1'000'000L};
    // A signal cuts the sleep short; go on for what is left.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

}  // namespace os
