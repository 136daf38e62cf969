#pragma once
// The Windows clocks the game loop and the random seed rely on, over CLOCK_MONOTONIC.
#include <cstdint>

namespace os {

// The performance counter ticks 10,000,000 times a second (100 ns per tick).
constexpr int64_t kPerformanceFrequency = 10'000'000;

int64_t QueryPerformanceFrequency();
int64_t QueryPerformanceCounter();

// The multimedia timer: milliseconds since an arbitrary fixed point, wrapping at 2^32.
uint32_t TimeGetTime();

// Suspends the calling thread for at least ms milliseconds.
void Sleep(uint32_t ms);

}  // namespace os
