#pragma once
// On which side of an observer a point lies, for steering and trigger tests.
#include "basics/vector2.h"
#include "basics/vector3.h"

// The sign of facing . offset.
bool IsPointInFront(const CVector3& facing, const CVector3& offset);
bool IsPointBehind(const CVector3& facing, const CVector3& offset);

// The side value is the unit direction from position to point dotted with
// axis1 x axis2; the caller's axes decide what counts as above or right.
// Above and Right need a value above 0.01, Below and Left one below -0.01.
// The optional angle receives acos of the side value.
bool IsPointAbove(const CVector3& position, const CVector3& axis1, const CVector3& point, const CVector3& axis2,
                  float* angle = nullptr);
bool IsPointBelow(const CVector3& position, const CVector3& axis1, const CVector3& point, const CVector3& axis2,
                  float* angle = nullptr);
bool IsPointLeft(const CVector3& position, const CVector3& axis1, const CVector3& point, const CVector3& axis2,
                 float* angle = nullptr);
bool IsPointRight(const CVector3& position, const CVector3& axis1, const CVector3& point, const CVector3& axis2,
                  float* angle = nullptr);

// Whether the point lies to the side of the facing direction's heading turned
// by +1.57 (left) or -1.57 (right) radians.
bool IsPointLeft2D(const CVector2& position, const CVector2& facing, const CVector2& point);
bool IsPointRight2D(const CVector2& position, const CVector2& facing, const CVector2& point);
