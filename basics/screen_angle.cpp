/*
 * Projects both ends of a segment to the screen and measures the direction between them.
 */
#include "basics/screen_angle.h"

#include <cmath>

#include "platform/gfx/math/math_vector_transform.h"

float GetScreenAngle(const CVector3& start, const CVector3& end, const gfx::Viewport& viewport,
                     const gfx::Matrix& world, const gfx::Matrix& view, const gfx::Matrix& projection) {
    const gfx::Vec3 a = gfx::Vec3Project(start, viewport, world, view, projection);
    const gfx::Vec3 b = gfx::Vec3Project(end, viewport, world, view, projection);
    const gfx::Vec3 d = gfx::Vec3Normalize(b - a);
    // A segment along screen +y gives 0, one along +x gives -pi/2.
    return -std::atan2(d.x, d.y);
}
