/*
 * Does the angle arithmetic of the vector class and converts between angle triples and directions.
 * The angle operations work on plain components and pass the result through Wrapped, and the
 * in-place forms assign what the value forms return. The two direction getters read entries
 * straight from the rotation matrix.
 */
#include "basics/vector3.h"

#include <cmath>

#include "basics/angles.h"
#include "platform/gfx/math/math_matrix.h"

namespace {

CVector3 Wrapped(const CVector3& v) { return {WrapAngle(v.x), WrapAngle(v.y), WrapAngle(v.z)}; }

gfx::Matrix RotationOf(const CVector3& angles) {
    return gfx::MatrixRotationYawPitchRoll(angles.x, angles.y, angles.z);
}

}  // namespace

CVector3 CVector3::ScaleAngles(float s) const { return Wrapped(*this * s); }

CVector3 CVector3::SubtractAngles(const CVector3& w) const { return Wrapped(*this - w); }

// Half a turn is added to yaw, pitch and roll alike, not to the yaw alone.
CVector3 CVector3::OppositeAngles() const { return Wrapped(*this + CVector3(kPi, kPi, kPi)); }

CVector3 CVector3::AddAngles(const CVector3& w) const { return Wrapped(*this + w); }

CVector3& CVector3::AddAnglesInPlace(const CVector3& w) { return *this = AddAngles(w); }

CVector3& CVector3::SubtractAnglesInPlace(const CVector3& w) { return *this = SubtractAngles(w); }

CVector3& CVector3::AddAndNormalise(const CVector3& w) { return *this = (*this + w).Normalised(); }

CVector3& CVector3::SubtractAndNormalise(const CVector3& w) { return *this = (*this - w).Normalised(); }

// Zero angles give the identity matrix and so (-1, 0, 0), not +z.
CVector3 CVector3::ForwardFromAngles() const {
    const gfx::Matrix rotation = RotationOf(*this);
    const auto& m = rotation.m;  // m[i - 1][j - 1] is Mij
    return {-m[2][2], -m[2][1], m[2][0]};
}

CVector3 CVector3::UpFromAngles() const {
    const gfx::Matrix rotation = RotationOf(*this);
    const auto& m = rotation.m;
    return {m[1][2], m[1][1], -m[1][0]};
}

// Needs a non-zero vector, as it divides by the length. For (0, 0, 1) the yaw is -pi/2, wrapped to
// 3 pi/2, and the pitch is 0.
CVector3 CVector3::DirectionToAngles() const {
    const CVector3 n = *this * (1.0f / Length());
    const float h = std::sqrt(n.x * n.x + n.z * n.z);
    return Wrapped({-std::atan2(n.z, n.x), -std::atan2(n.y, h), 0.0f});
}
