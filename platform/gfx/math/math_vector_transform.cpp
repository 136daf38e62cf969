/*
 * Carries vectors through matrices and between world space and viewport pixels. Vec3Project and
 * Vec3Unproject build the same combined matrix, and both finish the homogeneous step with
 * Vec3TransformCoord.
 */
#include "platform/gfx/math/math_vector_transform.h"

namespace gfx {

Vec4 Vec3Transform(const Vec3& v, const Matrix& m) {
    const auto& r = m.m;
    return {v.x * r[0][0] + v.y * r[1][0] + v.z * r[2][0] + r[3][0],
            v.x * r[0][1] + v.y * r[1][1] + v.z * r[2][1] + r[3][1],
            v.x * r[0][2] + v.y * r[1][2] + v.z * r[2][2] + r[3][2],
            v.x * r[0][3] + v.y * r[1][3] + v.z * r[2][3] + r[3][3]};
}

// The transformed w must not be zero; under a perspective matrix that excludes points in the eye's
// own plane.
Vec3 Vec3TransformCoord(const Vec3& v, const Matrix& m) {
    const Vec4 h = Vec3Transform(v, m);
    return {h.x / h.w, h.y / h.w, h.z / h.w};
}

Vec3 Vec3TransformNormal(const Vec3& v, const Matrix& m) {
    const auto& r = m.m;
    return {v.x * r[0][0] + v.y * r[1][0] + v.z * r[2][0], v.x * r[0][1] + v.y * r[1][1] + v.z * r[2][1],
            v.x * r[0][2] + v.y * r[1][2] + v.z * r[2][2]};
}

namespace {

Matrix WorldViewProjection(const Matrix& world, const Matrix& view, const Matrix& projection) {
    return MatrixMultiply(MatrixMultiply(world, view), projection);
}

}  // namespace

Vec3 Vec3Project(const Vec3& v, const Viewport& viewport, const Matrix& world, const Matrix& view,
                 const Matrix& projection) {
    const Vec3 clip = Vec3TransformCoord(v, WorldViewProjection(world, view, projection));
    // Clip y points up and pixel y down, hence the minus. In a 640 by 480 viewport at (0, 0), clip
    // (0.5, 0.5) lands on pixel (480, 120).
    return {static_cast<float>(viewport.x) + (1.0f + clip.x) * static_cast<float>(viewport.width) * 0.5f,
            static_cast<float>(viewport.y) + (1.0f - clip.y) * static_cast<float>(viewport.height) * 0.5f,
            viewport.minZ + clip.z * (viewport.maxZ - viewport.minZ)};
}

std::optional<Vec3> Vec3Unproject(const Vec3& v, const Viewport& viewport, const Matrix& world, const Matrix& view,
                                  const Matrix& projection) {
    const std::optional<Matrix> inverse = MatrixInverse(WorldViewProjection(world, view, projection));
    if (!inverse) return std::nullopt;
    // Solves Vec3Project's viewport formulas for clip space, so width, height and the depth range
    // must not be zero.
    const Vec3 clip{2.0f * (v.x - static_cast<float>(viewport.x)) / static_cast<float>(viewport.width) - 1.0f,
                    1.0f - 2.0f * (v.y - static_cast<float>(viewport.y)) / static_cast<float>(viewport.height),
                    (v.z - viewport.minZ) / (viewport.maxZ - viewport.minZ)};
    // The division by w here also undoes the perspective division, as scaling a homogeneous point
    // leaves its position unchanged.
    return Vec3TransformCoord(clip, *inverse);
}

}  // namespace gfx
