#pragma once
// Planes a x + b y + c z + d = 0 of the graphics maths.
#include "platform/gfx/math/math_vector.h"

namespace gfx {

struct Plane {
    float a, b, c, d;
};

// The plane through three points, its normal (a, b, c) the unit cross product of (p2 - p1)
// and (p3 - p1); points on one line give the zero normal.
Plane PlaneFromPoints(const Vec3& p1, const Vec3& p2, const Vec3& p3);

}  // namespace gfx
