/*
 * Limits, stretches, compares and snaps single floats; the dead zone is built on RemapClamped,
 * which is built on Clamp.
 */
#include "basics/scalar_maths.h"

#include <cmath>

float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

// Needs a different from b, and c no greater than d for the clamp to hold.
float RemapClamped(float a, float b, float c, float d, float value) {
    return Clamp((value - a) / (b - a) * (d - c) + c, c, d);
}

// With a dead zone of 0.2, 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5 and -0.6 becomes -0.5.
void ApplyDeadZone(float* value, float deadZone) {
    if (*value > deadZone) {
        *value = RemapClamped(deadZone, 1.0f, 0.0f, 1.0f, *value);
    } else if (*value < -deadZone) {
        *value = RemapClamped(-1.0f, -deadZone, -1.0f, 0.0f, *value);
    } else {
        *value = 0.0f;
    }
}

bool NearlyEqual(float a, float b, float tolerance) { return a - b >= -tolerance && a - b <= tolerance; }

float SnapToGrid(float value, float step) {
    const float fraction = value - std::trunc(value);
    float steps = std::trunc(value / step);
    if (fraction >= 0.5f) steps += 1.0f;
    if (fraction <= -0.5f) steps -= 1.0f;
    return steps * step;
}

// Truncation already rounds negative values up: with step 1, -1.3 gives -1, while 2.1 gives 3.
float SnapUpToGrid(float value, float step) {
    const float fraction = value - std::trunc(value);
    float steps = std::trunc(value / step);
    if (fraction > 0.0f) steps += 1.0f;
    return steps * step;
}
