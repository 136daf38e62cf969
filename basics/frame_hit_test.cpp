#include "basics/frame_hit_test.h"

#include <cmath>

#include "basics/side_tests.h"
#include "basics/vector_helpers.h"

bool PointInSpriteFrame(float sourceWidth, float sourceHeight, const CVector2& scale, float rotation,
                        const CVector2& position, const CVector2& point) {
    const float hx = sourceWidth * 0.5f;
    const float hy = sourceHeight * 0.5f;
    const CVector2 centre = position + CVector2(hx, hy);
    // A mirrored frame covers the same rectangle; its signed scale would turn the
    // corners the other way round and fail every edge test.
    const float sx = std::fabs(scale.x);
    const float sy = std::fabs(scale.y);
    const CVector2 offsets[4] = {{-hx * sx, -hy * sy}, {hx * sx, -hy * sy}, {hx * sx, hy * sy}, {-hx * sx, hy * sy}};
    CVector2 corners[4];
    for (int i = 0; i < 4; ++i) {
        RotateVector2D(&corners[i], offsets[i], rotation);
        corners[i] = centre + corners[i];
    }
    for (int i = 0; i < 4; ++i) {
        const CVector2& next = corners[(i + 1) % 4];
        if (!IsPointRight2D(corners[i], next - corners[i], point)) return false;
    }
    return true;
}
