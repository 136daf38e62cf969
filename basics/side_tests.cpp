/*
 * Decides on which side of an observer a point lies by the sign of a dot product. The four 3D side
 * tests share SideValue and differ only in the sign they look for, so the axes passed in give the
 * answer its meaning. The two 2D tests share IsPointBeyondTurn and differ in the sign of the
 * quarter turn.
 */
#include "basics/side_tests.h"

#include <cmath>

#include "basics/scalar_maths.h"

namespace {

// Values between the two thresholds belong to neither side, so a point almost on the dividing
// plane fails both opposite tests.
constexpr float kSideThreshold = 0.01f;
constexpr float kSideThreshold2D = 0.0001f;
constexpr float kQuarterTurn = 1.57f;

// The angle is the true one to the plane's normal only when the axes are unit length and
// perpendicular, as their cross product is not normalised. It is written whatever the calling test
// answers. A point at the position itself gives 0, hence no side and an angle of pi/2.
float SideValue(const CVector3& position, const CVector3& axis1, const CVector3& point, const CVector3& axis2,
                float* angle) {
    const gfx::Vec3 d = gfx::Vec3Normalize(point - position);
    const float value = gfx::Vec3Dot(d, gfx::Vec3Cross(axis1, axis2));
    // Rounding can carry the value a hair past 1, where acos has no answer.
    if (angle) *angle = std::acos(Clamp(value, -1.0f, 1.0f));
    return value;
}

bool IsPointBeyondTurn(const CVector2& position, const CVector2& facing, const CVector2& point, float turn) {
    const gfx::Vec2 d = gfx::Vec2Normalize(point - position);
    const float b = std::atan2(facing.x, facing.y) + turn;
    // (sin b, cos b) is the unit vector of heading b, so the sum is a dot product. Facing (0, 1)
    // with a turn of 1.57 gives about (1, 0), and a point towards +x passes.
    return d.x * std::sin(b) + d.y * std::cos(b) > kSideThreshold2D;
}

}  // namespace

bool IsPointInFront(const CVector3& facing, const CVector3& offset) { return gfx::Vec3Dot(facing, offset) > 0.0f; }

bool IsPointBehind(const CVector3& facing, const CVector3& offset) { return gfx::Vec3Dot(facing, offset) < 0.0f; }

bool IsPointAbove(const CVector3& position, const CVector3& axis1, const CVector3& point, const CVector3& axis2,
                  float* angle) {
    return SideValue(position, axis1, point, axis2, angle) > kSideThreshold;
}

bool IsPointBelow(const CVector3& position, const CVector3& axis1, const CVector3& point, const CVector3& axis2,
                  float* angle) {
    return SideValue(position, axis1, point, axis2, angle) < -kSideThreshold;
}

bool IsPointLeft(const CVector3& position, const CVector3& axis1, const CVector3& point, const CVector3& axis2,
                 float* angle) {
    return SideValue(position, axis1, point, axis2, angle) < -kSideThreshold;
}

bool IsPointRight(const CVector3& position, const CVector3& axis1, const CVector3& point, const CVector3& axis2,
                  float* angle) {
    return SideValue(position, axis1, point, axis2, angle) > kSideThreshold;
}

bool IsPointLeft2D(const CVector2& position, const CVector2& facing, const CVector2& point) {
    return IsPointBeyondTurn(position, facing, point, kQuarterTurn);
}

bool IsPointRight2D(const CVector2& position, const CVector2& facing, const CVector2& point) {
    return IsPointBeyondTurn(position, facing, point, -kQuarterTurn);
}
