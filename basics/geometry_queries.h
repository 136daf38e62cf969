#pragma once
// Nearest points on segments and overlap of spheres and boxes.
#include "basics/vector3.h"

// The point of segment a-b nearest to p; a for a segment of zero length.
void ClosestPointOnSegment(CVector3* out, const CVector3& p, const CVector3& a, const CVector3& b);
float DistanceToSegment(const CVector3& p, const CVector3& a, const CVector3& b);

// Compares r1² + r2² with the squared distance of the centres, not (r1 + r2)²,
// so spheres that intersect can still count as apart.
bool SpheresOverlap(const CVector3& centre1, float radius1, const CVector3& centre2, float radius2);

// The box is axis-aligned, boxSize its full extent on each axis.
bool SphereTouchesBox(const CVector3& centre, float radius, const CVector3& boxCentre, const CVector3& boxSize);
