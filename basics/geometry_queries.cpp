/*
 * Finds the nearest point of a segment and tests spheres against other spheres and axis-aligned
 * boxes. The segment distance builds on the nearest point, the box test on one gap per axis, and
 * both overlap tests compare squares to avoid a root.
 */
#include "basics/geometry_queries.h"

#include "platform/gfx/math/math_vector.h"

namespace {

// Distance from value to the range [centre - size / 2, centre + size / 2]; 0 inside.
float GapToRange(float value, float centre, float size) {
    const float low = centre - size * 0.5f;
    const float high = centre + size * 0.5f;
    if (value < low) return low - value;
    if (value > high) return value - high;
    return 0.0f;
}

}  // namespace

void ClosestPointOnSegment(CVector3* out, const CVector3& p, const CVector3& a, const CVector3& b) {
    const CVector3 d = b - a;
    // This is the projection times the squared length, so the division waits until t is known to
    // lie between the ends. For a = (0,0,0), b = (4,0,0), p = (1,2,0), t is 4 of 16, giving
    // (1,0,0). When a equals b, t is 0 and a is returned without dividing.
    const float t = gfx::Vec3Dot(d, p - a);
    const float lengthSquared = gfx::Vec3Dot(d, d);
    if (t <= 0.0f) {
        *out = a;
    } else if (t >= lengthSquared) {
        *out = b;
    } else {
        *out = a + d * (t / lengthSquared);
    }
}

float DistanceToSegment(const CVector3& p, const CVector3& a, const CVector3& b) {
    CVector3 closest;
    ClosestPointOnSegment(&closest, p, a, b);
    return (p - closest).Length();
}

bool SpheresOverlap(const CVector3& centre1, float radius1, const CVector3& centre2, float radius2) {
    return radius1 * radius1 + radius2 * radius2 >= (centre1 - centre2).LengthSquared();
}

bool SphereTouchesBox(const CVector3& centre, float radius, const CVector3& boxCentre, const CVector3& boxSize) {
    const float gx = GapToRange(centre.x, boxCentre.x, boxSize.x);
    const float gy = GapToRange(centre.y, boxCentre.y, boxSize.y);
    const float gz = GapToRange(centre.z, boxCentre.z, boxSize.z);
    // Gaps of 3, 4 and 0 just touch at radius 5, which counts.
    return gx * gx + gy * gy + gz * gz <= radius * radius;
}
