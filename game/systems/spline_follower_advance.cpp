#include <algorithm>
#include <cstdlib>

#include "basics/geometry_queries.h"
#include "game/systems/spline_follower.h"

namespace {

// How far an entity may stray from its follower and the path before the follower is put
// back at the nearest point.
constexpr float kStrayDistance = 10.0f;
// Larger than any distance a search meets.
constexpr float kNoDistance = 99999.9f;
// The last polyline segment the follower moves on.
constexpr int32_t kLastMovingIndex = kSplineFollowerSamples - 2;

}  // namespace

void CSplineFollower::Advance(const CVector3& entityPosition, float step) {
    if (m_currentIndex > kLastMovingIndex) return;
    const CVector3 before = m_currentPoint;
    SampleWhenNeeded();
    // Off the polyline (a limited search found no segment) or with no segment at all, it
    // only waits to be put back on it.
    const bool canMove = m_sampleCount >= 2 && IsSample(m_currentIndex);
    if (!SnapBack(entityPosition) && !m_stopped && canMove) {
        m_forward ? StepForwards(step) : StepBackwards(step);
        PlaceOnCurrentSegment();
    }
    m_movement = m_currentPoint - before;
}

bool CSplineFollower::SnapBack(const CVector3& entityPosition) {
    const CVector3 onPath = entityPosition - m_offset;
    if ((entityPosition - GetPosition()).Length() <= kStrayDistance || IsNear(onPath, kStrayDistance)) return false;
    FindNearestPoint(onPath, false, 0.0f);
    return true;
}

void CSplineFollower::StepForwards(float step) {
    m_distanceAlong += step;
    const int32_t end = m_sampleCount - 1;
    // The index moves by one segment at most per step.
    if (m_currentIndex < end && m_distanceAlong > m_sampleDistances[m_currentIndex]) {
        m_distanceAlong -= m_sampleDistances[m_currentIndex];
        ++m_currentIndex;
    }
    if (m_currentIndex >= end) PassEnd();
}

void CSplineFollower::StepBackwards(float step) {
    m_distanceAlong -= step;
    if (m_distanceAlong < 0.0f) {
        --m_currentIndex;
        if (m_currentIndex >= 0) m_distanceAlong += m_sampleDistances[m_currentIndex];
    }
    if (m_currentIndex < 0) PassStart();
}

// Every end mode leaves the follower on a segment of the polyline, so that its tangent and
// side vector stay those of the path.
void CSplineFollower::PassEnd() {
    const int32_t last = m_sampleCount - 2;
    const float beyond = m_distanceAlong;
    switch (static_cast<SplineEnd>(m_endMode)) {
        case SplineEnd::Loop:
            m_currentIndex = 0;
            break;
        case SplineEnd::Reverse:
            m_forward = false;
            m_currentIndex = last;
            m_distanceAlong = std::max(m_sampleDistances[last] - beyond, 0.0f);
            break;
        case SplineEnd::Repeat:
            m_offset += m_samples[last + 1] - m_samples[0];
            m_currentIndex = 0;
            break;
        default:
            m_stopped = true;
            m_currentIndex = last;
            m_distanceAlong = m_sampleDistances[last];
            break;
    }
}

void CSplineFollower::PassStart() {
    const int32_t last = m_sampleCount - 2;
    const float beyond = -m_distanceAlong;
    switch (static_cast<SplineEnd>(m_endMode)) {
        case SplineEnd::Loop:
            m_currentIndex = last;
            m_distanceAlong += m_sampleDistances[last];
            break;
        case SplineEnd::Reverse:
            m_forward = true;
            m_currentIndex = 0;
            m_distanceAlong = std::min(beyond, m_sampleDistances[0]);
            break;
        case SplineEnd::Repeat:
            m_offset -= m_samples[last + 1] - m_samples[0];
            m_currentIndex = last;
            m_distanceAlong += m_sampleDistances[last];
            break;
        default:
            m_stopped = true;
            m_currentIndex = 0;
            m_distanceAlong = 0.0f;
            break;
    }
}

void CSplineFollower::PlaceOnCurrentSegment() {
    if (!IsSample(m_currentIndex) || m_currentIndex > kLastMovingIndex) return;
    m_currentPoint = m_samples[m_currentIndex] + Tangent(m_currentIndex) * m_distanceAlong;
}

CVector3 CSplineFollower::FindNearestPoint(const CVector3& point, bool limited, float maximum) {
    // Built here too, or a follower placed before its first step would find no path.
    SampleWhenNeeded();
    float bestDistance = kNoDistance;
    int32_t bestIndex = -1;
    float along = 0.0f;
    for (int32_t i = 0; i + 1 < m_sampleCount; ++i) {
        const float distance = DistanceToSegment(point, m_samples[i], m_samples[i + 1]);
        if (!(distance < bestDistance)) continue;
        const bool nearerPlace =
            bestIndex == -1 || std::abs(m_currentIndex - i) <= std::abs(m_currentIndex - bestIndex);
        if (limited && (distance > maximum || !nearerPlace)) continue;
        ClosestPointOnSegment(&m_currentPoint, point, m_samples[i], m_samples[i + 1]);
        along = (m_currentPoint - m_samples[i]).Length();
        bestDistance = distance;
        bestIndex = i;
    }
    m_currentIndex = bestIndex;
    m_distanceAlong = along;
    return m_currentPoint;
}

bool CSplineFollower::IsNear(const CVector3& point, float distance) const {
    for (int32_t i = 0; i + 1 < m_sampleCount; ++i) {
        if (DistanceToSegment(point, m_samples[i], m_samples[i + 1]) < distance) return true;
    }
    return false;
}
