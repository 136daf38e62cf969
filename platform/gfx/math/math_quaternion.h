#pragma once
// Rotation quaternions, their rotation matrix and interpolation (the animation sets' keys),
// quaternions from angles and matrices, and the scale-rotate-translate matrix built from
// them, in the conventions of the matrices (row vectors, left-handed).
#include "platform/gfx/math/math_matrix.h"
#include "platform/gfx/math/math_vector.h"

namespace gfx {

struct Quaternion {
    float x, y, z, w;
};

// The rotation matrix for row vectors; q need not be unit length.
Matrix MatrixRotationQuaternion(const Quaternion& q);
// Spherical interpolation along the shorter arc, t from 0 (a) to 1 (b).
Quaternion QuaternionSlerp(const Quaternion& a, const Quaternion& b, float t);

// The rotation of MatrixRotationYawPitchRoll with the same angles.
Quaternion QuaternionRotationYawPitchRoll(float yaw, float pitch, float roll);
// The rotation held in the upper 3 x 3 of m, which must be a pure rotation there.
Quaternion QuaternionRotationMatrix(const Matrix& m);
// Scaling about scalingCentre along the axes turned by scalingRotation, then rotation about
// rotationCentre, then translation. A null argument leaves its part out.
Matrix MatrixTransformation(const Vec3* scalingCentre, const Quaternion* scalingRotation, const Vec3* scaling,
                            const Vec3* rotationCentre, const Quaternion* rotation, const Vec3* translation);
// MatrixTransformation(&centre, nullptr, &scaling, &centre, &noTurn, nullptr), to the bit, where
// noTurn is a rotation of none (0, 0, 0, 1) or of a signed zero about one axis.
Matrix MatrixScalingAbout(const Vec3& centre, const Vec3& scaling);

}  // namespace gfx
