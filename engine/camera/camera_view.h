#pragma once
// The view maths of the camera: the angles of a look-at view and the rotation of a shake.
#include "platform/gfx/math/math_matrix.h"

// Yaw and pitch of the eye in a view matrix, from its inverse M: yaw = atan2(M31, M33),
// pitch = -atan2(M32, sqrt(M31^2 + M33^2)). False, leaving both, for a singular view (the
// eye on its target).
bool YawPitchOfView(const gfx::Matrix& view, float* yaw, float* pitch);

// A shake's rotation from three random draws of 0 to 32767, each giving
// (r / 32767 - 0.5) x severity x time left: yaw from r3, half of it for pitch from r2,
// roll from r1. The identity once the time is used up.
gfx::Matrix ShakeRotation(float severity, float timeLeft, int r1, int r2, int r3);
