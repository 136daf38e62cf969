/*
 * Turns points about a pivot, moves them by a matrix and turns the +z axis through two angle
 * triples. Wherever angles come in, RotationOf builds the matrix, reading x, y and z as yaw, pitch
 * and roll.
 */
#include "basics/point_transforms.h"

#include "platform/gfx/math/math_vector_transform.h"

namespace {

gfx::Matrix RotationOf(const CVector3& angles) {
    return gfx::MatrixRotationYawPitchRoll(angles.x, angles.y, angles.z);
}

}  // namespace

void RotatePointAbout(CVector3* out, const CVector3& point, const CVector3& angles, const CVector3* pivot) {
    // The pivot is copied first and the result is complete before out is assigned, so out may be
    // the same object as the point or the pivot.
    const CVector3 origin = pivot ? *pivot : CVector3(0.0f, 0.0f, 0.0f);
    *out = CVector3(gfx::Vec3TransformCoord(point - origin, RotationOf(angles))) + origin;
}

void RotatePointAboutPivot(CVector3* out, const CVector3& point, const CVector3* angles, const CVector3* pivot) {
    if (!angles) {
        *out = point;
        return;
    }
    RotatePointAbout(out, point, *angles, pivot);
}

void TransformPoint(CVector3* out, const CVector3& point, const gfx::Matrix* matrix) {
    if (!matrix) {
        *out = point;
        return;
    }
    const gfx::Vec4 h = gfx::Vec3Transform(point, *matrix);
    *out = CVector3(h.x, h.y, h.z);
}

void ForwardFromCombinedRotations(CVector3* out, const CVector3& a, const CVector3& b) {
    const gfx::Matrix rotation = gfx::MatrixMultiply(RotationOf(a), RotationOf(b));
    *out = gfx::Vec3TransformCoord(CVector3(0.0f, 0.0f, 1.0f), rotation);
}
