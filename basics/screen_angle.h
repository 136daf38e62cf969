#pragma once
// The on-screen heading of a world-space segment, for sprites that turn with their motion.
#include "basics/vector3.h"
#include "platform/gfx/math/math_matrix.h"
#include "platform/gfx/math/viewport.h"

// -atan2(x, y) of the unit direction between the projected ends (screen x, y and depth).
float GetScreenAngle(const CVector3& start, const CVector3& end, const gfx::Viewport& viewport,
                     const gfx::Matrix& world, const gfx::Matrix& view, const gfx::Matrix& projection);
