/*
 * Hands a shot its spline path and tells which segments have the points their curve needs.
 */
#include "engine/camera/camera_shot.h"

void CCameraShot::SetPath(const CVector3* points, int32_t pointCount, const float* lengths, int32_t startIndex,
                          int32_t endIndex, float speed, int32_t loop) {
    m_pathPoints = points;
    m_pathPointCount = pointCount;
    m_pathLengths = lengths;
    m_pathStartIndex = startIndex;
    m_pathEndIndex = endIndex;
    m_speed = speed;
    m_pathLoop = loop;
    m_pathCurrentIndex = startIndex;
    m_pathProgress = 0.0f;
}

// With 6 points, segments 1 to 3 pass, as each needs the points index - 1 to index + 2.
bool CCameraShot::IsPathSegmentReadable(int32_t index) const { return index >= 1 && index < m_pathPointCount - 2; }
