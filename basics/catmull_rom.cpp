/*
 * Evaluates one cubic on x, y and z separately at a shared s, which is not clamped.
 */
#include "basics/catmull_rom.h"

namespace {

// The slopes are (p2 - p0) / 2 at s = 0 and (p3 - p1) / 2 at s = 1, so adjoining segments join
// smoothly.
float Component(float p0, float p1, float p2, float p3, float s) {
    const float s2 = s * s;
    const float s3 = s2 * s;
    return 0.5f * (2.0f * p1 + (p2 - p0) * s + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * s2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * s3);
}

}  // namespace

CVector3 InterpolateCatmullRom(const CVector3& p0, const CVector3& p1, const CVector3& p2, const CVector3& p3,
                               float s) {
    return {Component(p0.x, p1.x, p2.x, p3.x, s), Component(p0.y, p1.y, p2.y, p3.y, s),
            Component(p0.z, p1.z, p2.z, p3.z, s)};
}
