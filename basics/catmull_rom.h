#pragma once
// The Catmull-Rom curve through four control points.
#include "basics/vector3.h"

// Runs from p1 (s = 0) to p2 (s = 1); p0 and p3 shape the ends.
CVector3 InterpolateCatmullRom(const CVector3& p0, const CVector3& p1, const CVector3& p2, const CVector3& p3, float s);
