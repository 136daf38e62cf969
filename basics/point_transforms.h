#pragma once
// Points and directions turned by angle triples (yaw, pitch, roll) or moved by matrices.
#include "basics/vector3.h"
#include "platform/gfx/math/math_matrix.h"

// (point - pivot) turned by the yaw-pitch-roll matrix of the angles, + pivot;
// without a pivot the point turns about the origin.
void RotatePointAbout(CVector3* out, const CVector3& point, const CVector3& angles, const CVector3* pivot = nullptr);
// As RotatePointAbout; without angles the point is copied unchanged.
void RotatePointAboutPivot(CVector3* out, const CVector3& point, const CVector3* angles = nullptr,
                           const CVector3* pivot = nullptr);

// x, y and z of (point, 1) * matrix, without the divide by w; a copy without a matrix.
void TransformPoint(CVector3* out, const CVector3& point, const gfx::Matrix* matrix = nullptr);

// (0, 0, 1) turned by the rotation of angles a followed by that of angles b.
void ForwardFromCombinedRotations(CVector3* out, const CVector3& a, const CVector3& b);
