#pragma once
// Products, distances, normalisation and 2D rotation of vectors.
#include <cmath>

#include "basics/vector2.h"
#include "basics/vector3.h"

void CrossProduct(CVector3* out, const CVector3& a, const CVector3& b);
float DotProduct(const CVector3& a, const CVector3& b);
void MultiplyComponents(CVector3* out, const CVector3& a, const CVector3& b);

float DistanceBetween(const CVector3* a, const CVector3* b);
float Distance3D(CVector3 a, CVector3 b);
float Distance2D(float x1, float y1, float x2, float y2);

// A zero vector stays zero.
CVector2 NormaliseVector2(CVector2 v);
CVector3 NormaliseVector3(CVector3 v);

// v turned by angle radians: (x cos a - y sin a, x sin a + y cos a).
void RotateVector2D(CVector2* out, const CVector2& v, float angle);
// The unit direction whose heading atan2(x, y) is v's heading minus angle.
void RotateDirection2D(CVector2* out, const CVector2& v, float angle);
// v turned by the yaw-pitch-roll rotation of the angle triple.
CVector3 TurnByAngles(const CVector3& v, const CVector3& angles);
// v turned by angle radians about axis.
CVector3 TurnAboutAxis(const CVector3& v, const CVector3& axis, float angle);
inline bool IsFiniteVector(const CVector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
