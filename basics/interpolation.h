#pragma once
// Moving a value towards a target from frame to frame.
#include "basics/frame_time.h"

// Modes 1, 2 and 3 step current by 0.1, 0.25 or 0.5 of the gap divided by the
// duration; mode 4 eases in from start over the duration, counted on the timer;
// other modes, and mode 4 without a timer, jump to the target. The fifth
// argument is not used. The timer is set to the duration once the target is reached.
float InterpolateTowards(float start, float target, float current, int mode, float unused, float duration,
                         float* timer, float frameTime);

inline float InterpolateTowards(float start, float target, float current, int mode, float unused, float duration,
                                float* timer = nullptr) {
    return InterpolateTowards(start, target, current, mode, unused, duration, timer, GetFrameTime());
}
