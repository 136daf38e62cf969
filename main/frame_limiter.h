#pragma once
// The main loop's arithmetic on performance-counter ticks: when the next frame is due and
// how long the loop may sleep before it.
#include <cstdint>

// Both as 32-bit floats, truncated.
int64_t TicksPerFrame(float secondsPerFrame, int64_t frequency);
// Every turn is due while constant frame time is off.
bool IsFrameDue(bool constantFrameTime, int64_t now, int64_t lastFrame, int64_t ticksPerFrame);
// Whole milliseconds left before the frame is due (rounded down); the loop sleeps only when
// this is more than 2, else it spins.
int64_t MillisecondsLeft(int64_t now, int64_t lastFrame, int64_t ticksPerFrame, int64_t frequency);
constexpr int64_t kSpinMilliseconds = 2;
