#pragma once
// Angles in radians: wrapping, differences, and the angles of a rotation matrix.
#include "platform/gfx/math/math_matrix.h"

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

// The remainder by two pi (taken in double, keeping the value's sign), made
// non-negative by adding two pi at most 100 times. A value a hair below zero
// gives exactly two pi through float rounding.
float WrapAngle(float angle);

// a - b brought into [-pi, pi] by at most one turn each way: the short way round.
float AngleDifference(float a, float b);

// Yaw, pitch and roll of a rotation or view matrix; pitch at plus or minus
// 90 degrees puts all of the turn into yaw.
void MatrixToYawPitchRoll(const gfx::Matrix& m, float* yaw, float* pitch, float* roll);
