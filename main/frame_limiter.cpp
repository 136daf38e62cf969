/*
 * Does the main loop's frame timing in counter ticks.
 */
#include "main/frame_limiter.h"

#include <cmath>

// At 10,000,000 ticks a second, 1/60 s gives 166666 ticks.
int64_t TicksPerFrame(float secondsPerFrame, int64_t frequency) {
    return static_cast<int64_t>(secondsPerFrame * static_cast<float>(frequency));
}

bool IsFrameDue(bool constantFrameTime, int64_t now, int64_t lastFrame, int64_t ticksPerFrame) {
    return !constantFrameTime || now - lastFrame >= ticksPerFrame;
}

// Negative once the frame is late: half a millisecond over gives -1.
int64_t MillisecondsLeft(int64_t now, int64_t lastFrame, int64_t ticksPerFrame, int64_t frequency) {
    const double ticksLeft = static_cast<double>(ticksPerFrame - (now - lastFrame));
    return static_cast<int64_t>(std::floor(ticksLeft * 1000.0 / static_cast<double>(frequency)));
}
