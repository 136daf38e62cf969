#pragma once
// The view setter shared by the camera, the sprite, light and particle code. Defined with
// the sprites.
#include "basics/vector3.h"
#include "platform/gfx/math/math_matrix.h"

// Keeps eye and target as the current camera eye and target, builds the left-handed
// look-at view, keeps the yaw, pitch and roll derived from it and sets it as the device's
// view transform; false without a device.
bool SetCameraLookAt(const CVector3& eye, const CVector3& target, const CVector3& up);

// The yaw, pitch and roll that SetCameraLookAt kept from the view it built last.
CVector3 GetCameraLookAtAngles();
// The view SetCameraLookAt built last; the identity before it ran.
const gfx::Matrix& GetCameraLookAtView();
