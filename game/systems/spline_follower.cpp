/*
 * Works out where the follower is and which way it faces from its state on the sampled polyline.
 * The sideways displacement is kept as a signed amount and applied along the side vector only when
 * the position is asked for, so it turns with the path.
 */
#include "game/systems/spline_follower.h"

#include <algorithm>
#include <cmath>

#include "basics/vector_helpers.h"
#include "platform/gfx/math/math_plane.h"

namespace {

// Below this a sideways displacement is taken as none.
constexpr float kLateralThreshold = 0.00001f;
// The last polyline segment the follower moves sideways on.
constexpr int32_t kLastSidewaysIndex = kSplineFollowerSamples - 2;

// Samples taken in the opposite order flip a plane's normal. Making (0, -1, 0) into (0, 1, 0)
// keeps the side vector of a level path from swapping between left and right bends.
CVector3 Absolute(const gfx::Plane& plane) { return {std::fabs(plane.a), std::fabs(plane.b), std::fabs(plane.c)}; }

}  // namespace

void CSplineFollower::Reset() {
    m_stopped = false;
    m_forward = true;
    m_currentIndex = 0;
    m_distanceAlong = 0.0f;
    m_offset = {0.0f, 0.0f, 0.0f};
    m_lateral = 0.0f;
}

const CVector3& CSplineFollower::GetSample(int32_t index) const {
    return IsSample(index) ? m_samples[index] : m_samples[0];
}

CVector3 CSplineFollower::Tangent(int32_t index) const {
    if (!IsSample(index)) return {0.0f, 0.0f, 0.0f};
    const CVector3& next = index + 1 < m_sampleCount ? m_samples[index + 1] : m_samples[0];
    return NormaliseVector3(next - m_samples[index]);
}

CVector3 CSplineFollower::GetPosition() const {
    CVector3 position = m_currentPoint + m_offset;
    if (std::fabs(m_lateral) > kLateralThreshold) position += GetSideVector(true) * m_lateral;
    return position;
}

CVector3 CSplineFollower::GetDirection() const { return NormaliseVector3(m_movement); }

CVector3 CSplineFollower::GetSideVector(bool positive) const {
    // A plane needs three samples, and with fewer the clamp below would have its upper bound under
    // its lower one.
    if (m_sampleCount < 3) return {0.0f, 0.0f, 0.0f};
    // The plane's three samples stay inside the polyline near its end.
    const int32_t first = std::clamp(m_currentIndex - 1, 0, m_sampleCount - 3);
    const gfx::Plane plane = gfx::PlaneFromPoints(m_samples[first], m_samples[first + 1], m_samples[first + 2]);
    CVector3 side;
    CrossProduct(&side, Tangent(m_currentIndex), Absolute(plane));
    return positive ? side : -side;
}

void CSplineFollower::MoveSideways(float amount, bool positive) {
    SampleWhenNeeded();
    // Amounts add up over calls: 2 to the positive side and then 0.5 to the other leave 1.5.
    if (m_currentIndex > kLastSidewaysIndex) return;
    m_lateral += positive ? amount : -amount;
}
