/*
 * Gives free-function forms of vector products, distances, normalising and turning, mostly by
 * handing over to the maths library.
 */
#include "basics/vector_helpers.h"

#include <cmath>

#include "platform/gfx/math/math_matrix.h"
#include "platform/gfx/math/math_vector_transform.h"

void CrossProduct(CVector3* out, const CVector3& a, const CVector3& b) { *out = gfx::Vec3Cross(a, b); }

float DotProduct(const CVector3& a, const CVector3& b) { return gfx::Vec3Dot(a, b); }

void MultiplyComponents(CVector3* out, const CVector3& a, const CVector3& b) {
    *out = CVector3(a.x * b.x, a.y * b.y, a.z * b.z);
}

// Both pointers are dereferenced unchecked, so neither may be null.
float DistanceBetween(const CVector3* a, const CVector3* b) { return (*a - *b).Length(); }

float Distance3D(CVector3 a, CVector3 b) { return (a - b).Length(); }

float Distance2D(float x1, float y1, float x2, float y2) { return CVector2(x1 - x2, y1 - y2).Length(); }

CVector2 NormaliseVector2(CVector2 v) { return gfx::Vec2Normalize(v); }

CVector3 NormaliseVector3(CVector3 v) { return gfx::Vec3Normalize(v); }

// Keeps the length of v; (1, 0) turned by pi/2 becomes (0, 1).
void RotateVector2D(CVector2* out, const CVector2& v, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    *out = CVector2(v.x * c - v.y * s, v.x * s + v.y * c);
}

// Turns the same way as RotateVector2D but drops the length: (0, 5) turned by pi/2 gives (-1, 0).
// A zero vector has heading 0 here and still yields a unit direction.
void RotateDirection2D(CVector2* out, const CVector2& v, float angle) {
    const float b = std::atan2(v.x, v.y) - angle;
    *out = CVector2(std::sin(b), std::cos(b));
}

// Transforms v as a direction, so only the matrix's rotation part acts on it.
CVector3 TurnByAngles(const CVector3& v, const CVector3& angles) {
    return gfx::Vec3TransformNormal(v, gfx::MatrixRotationYawPitchRoll(angles.x, angles.y, angles.z));
}

CVector3 TurnAboutAxis(const CVector3& v, const CVector3& axis, float angle) {
    return gfx::Vec3TransformNormal(v, gfx::MatrixRotationAxis(axis, angle));
}

