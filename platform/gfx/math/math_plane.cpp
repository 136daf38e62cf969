/*
 * Derives a plane from three points, setting d so that p1 satisfies the plane equation.
 */
#include "platform/gfx/math/math_plane.h"

namespace gfx {

Plane PlaneFromPoints(const Vec3& p1, const Vec3& p2, const Vec3& p3) {
    const Vec3 normal = Vec3Normalize(Vec3Cross(p2 - p1, p3 - p1));
    return {normal.x, normal.y, normal.z, -Vec3Dot(normal, p1)};
}

}  // namespace gfx
