#pragma once
// Vectors through matrices: as points, as homogeneous points, as directions,
// and between world space and the viewport.
#include <optional>

#include "platform/gfx/math/math_matrix.h"
#include "platform/gfx/math/math_vector.h"
#include "platform/gfx/math/viewport.h"

namespace gfx {

// (x, y, z, 1) * m.
Vec4 Vec3Transform(const Vec3& v, const Matrix& m);
// (x, y, z, 1) * m, divided by its w.
Vec3 Vec3TransformCoord(const Vec3& v, const Matrix& m);
// (x, y, z, 0) * m: a direction, untouched by translation.
Vec3 Vec3TransformNormal(const Vec3& v, const Matrix& m);

// World position to viewport pixels (x right, y down) and depth in [minZ, maxZ].
Vec3 Vec3Project(const Vec3& v, const Viewport& viewport, const Matrix& world, const Matrix& view,
                 const Matrix& projection);
// The inverse of Vec3Project; empty when world * view * projection is singular.
std::optional<Vec3> Vec3Unproject(const Vec3& v, const Viewport& viewport, const Matrix& world, const Matrix& view,
                                  const Matrix& projection);

}  // namespace gfx
