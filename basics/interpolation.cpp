/*
 * Computes the next value of something moving towards a target, one step per call. Modes 1 to 3
 * work from the current value, while mode 4 works from start and the caller's timer, which must
 * therefore persist between calls.
 */
#include "basics/interpolation.h"

#include <cmath>

#include "basics/scalar_maths.h"

namespace {

constexpr float kArrived = 0.00001f;
constexpr float kTimerDone = 0.99999f;

float StepFraction(int mode) {
    switch (mode) {
        case 1: return 0.1f;
        case 2: return 0.25f;
        case 3: return 0.5f;
        default: return 0.0f;
    }
}

}  // namespace

float InterpolateTowards(float start, float target, float current, int mode, float /*unused*/, float duration,
                         float* timer, float frameTime) {
    // A zero or negative duration would divide into infinities or run away from the target.
    if (std::fabs(target - current) < kArrived || duration <= 0.0f) {
        if (timer) *timer = duration;
        return target;
    }
    // In mode 2 a gap of 8 with duration 2 moves by 8 * 0.25 / 2 = 1.
    if (const float k = StepFraction(mode); k > 0.0f) return current + (target - current) * k / duration;
    if (!timer) return target;
    *timer += frameTime;
    const float h = Clamp(*timer / duration, 0.0f, 1.0f);
    if (h >= kTimerDone) {
        *timer = duration;
        // Returns the target itself, so no rounding error remains at the end.
        return target;
    }
    if (mode != 4) return target;
    float extent = std::fabs(target - start);
    if (!(target - current > 0.0f)) extent = -extent;
    // Squaring h makes the start slow: from 10 to 20, half the duration gives 12.5.
    return start + h * h * extent;
}
