/*
 * Wraps angles in radians, takes the short way between two of them, and reads yaw, pitch and roll
 * from a matrix.
 */
#include "basics/angles.h"

#include <cmath>

namespace {

constexpr double kTwoPiDouble = 6.283185482025146;  // kTwoPi widened
constexpr int kMaxWrapAdditions = 100;
constexpr float kGimbalLimit = 0.99999f;
constexpr float kHalfPi = 1.5707964f;

}  // namespace

float WrapAngle(float angle) {
    float wrapped = static_cast<float>(std::fmod(static_cast<double>(angle), kTwoPiDouble));
    // fmod keeps the sign, so -1 arrives here as -1 and one addition makes it about 5.283. A NaN
    // fails the comparison and is returned unchanged.
    for (int i = 0; i < kMaxWrapAdditions && wrapped < 0.0f; ++i) wrapped += kTwoPi;
    return wrapped;
}

float AngleDifference(float a, float b) {
    float d = a - b;
    // For a = 3 and b = -3 the plain difference is 6, and one turn less gives about -0.283. Inputs
    // several turns apart stay outside the range, so wrap them first.
    if (d > kPi) d -= kTwoPi;
    if (d < -kPi) d += kTwoPi;
    return d;
}

void MatrixToYawPitchRoll(const gfx::Matrix& matrix, float* yaw, float* pitch, float* roll) {
    const auto& m = matrix.m;  // m[i - 1][j - 1] is Mij
    const float s = -m[1][2];
    if (std::fabs(s) > kGimbalLimit) {
        *pitch = s * kHalfPi;
        *yaw = std::atan2(-m[0][2], m[0][0]);
        *roll = 0.0f;
        return;
    }
    *yaw = std::atan2(m[2][0], m[2][2]);
    *pitch = std::asin(s);
    *roll = std::atan2(m[0][1], m[1][1]);
}
