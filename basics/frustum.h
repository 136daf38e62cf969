#pragma once
// The view frustum as six planes, for visibility tests of bounding spheres.
#include <array>

#include "basics/vector3.h"
#include "platform/gfx/math/math_matrix.h"

// a x + b y + c z + d: positive inside, the distance from the plane once normalised.
struct FrustumPlane {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
};

// Left, right, top, bottom, near, far.
using Frustum = std::array<FrustumPlane, 6>;

// The planes of a view x projection, each normalised (a plane without a normal stays 0).
Frustum FrustumFromViewProjection(const gfx::Matrix& viewProjection);

// False as soon as the sphere lies wholly outside one plane, in plane order; a sphere just
// touching a plane from outside is visible.
bool IsSphereInFrustum(const Frustum& frustum, const CVector3& centre, float radius);
