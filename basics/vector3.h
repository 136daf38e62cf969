#pragma once
// Positions, directions, scales and angle triples; an angle triple holds
// (yaw, pitch, roll) in x, y and z and turns into a rotation through the
// yaw-pitch-roll matrix.
#include <cmath>

#include "platform/gfx/math/math_vector.h"

class CVector3 : public gfx::Vec3 {
public:
    CVector3() = default;  // components unset
    CVector3(float x, float y, float z) : gfx::Vec3{x, y, z} {}
    CVector3(const gfx::Vec3& v) : gfx::Vec3(v) {}

    CVector3 Get() const { return *this; }

    // In the header: the frame's updates use them many times an entity.
    CVector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    CVector3 operator-() const { return {-x, -y, -z}; }
    CVector3 operator-(const CVector3& w) const { return {x - w.x, y - w.y, z - w.z}; }
    CVector3 operator+(const CVector3& w) const { return {x + w.x, y + w.y, z + w.z}; }
    CVector3& operator+=(const CVector3& w) { return *this = *this + w; }
    CVector3& operator-=(const CVector3& w) { return *this = *this - w; }
    bool operator==(const CVector3& w) const { return x == w.x && y == w.y && z == w.z; }

    // Angle arithmetic: every component of the result is wrapped into [0, 2 pi].
    CVector3 ScaleAngles(float s) const;
    CVector3 SubtractAngles(const CVector3& w) const;
    CVector3 OppositeAngles() const;
    CVector3 AddAngles(const CVector3& w) const;
    CVector3& AddAnglesInPlace(const CVector3& w);
    CVector3& SubtractAnglesInPlace(const CVector3& w);

    // The sum or difference made unit length; never called with a zero result.
    CVector3& AddAndNormalise(const CVector3& w);
    CVector3& SubtractAndNormalise(const CVector3& w);

    // Directions of this angle triple's rotation matrix M: (-M33, -M32, M31) and (M23, M22, -M21).
    CVector3 ForwardFromAngles() const;
    CVector3 UpFromAngles() const;
    // (yaw, pitch, 0) of this direction, wrapped; not the inverse of ForwardFromAngles.
    CVector3 DirectionToAngles() const;

    float LengthSquared() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(LengthSquared()); }
    // Divides by the length without a zero test, as callers never pass a zero vector.
    CVector3 Normalised() const { return *this * (1.0f / Length()); }
};
