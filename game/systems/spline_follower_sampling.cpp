#include <algorithm>

#include "game/systems/spline.h"
#include "game/systems/spline_follower.h"

namespace {

// The piece of curve from the last point back to the first.
SplineSpan ClosingSpan(const Spline& spline) {
    const int32_t count = spline.GetPointCount();
    SplineSpan span;
    span.p1 = spline.GetPoint(count - 1);
    span.p2 = spline.GetPoint(0);
    span.p0 = count - 2 >= 1 ? spline.GetPoint(count - 2) : span.p1;
    span.p3 = count > 1 ? spline.GetPoint(1) : span.p2;
    return span;
}

}  // namespace

void CSplineFollower::SampleWhenNeeded() {
    if (!m_sampled) Sample();
}

void CSplineFollower::Sample() {
    if (!m_spline) return;
    const bool straight = m_spline->IsStraight();
    const int32_t pieces = straight ? 1 : 5;
    m_sampleCount = 0;
    AppendSample(m_spline->GetPoint(0));
    for (int32_t segment = 0; segment + 1 < m_spline->GetPointCount(); ++segment) {
        AppendSpan(m_spline->GetSegmentSpan(segment), straight, pieces);
    }
    if (m_endMode == static_cast<int32_t>(SplineEnd::Loop)) {
        // A looped curve of 64 points needs one sample more than the polyline holds: its
        // closing segment takes fewer pieces, so that the polyline still ends at point 0.
        AppendSpan(ClosingSpan(*m_spline), straight, std::min(pieces, kSplineFollowerSamples - m_sampleCount));
    }
    for (int32_t i = 0; i + 1 < m_sampleCount; ++i) m_sampleDistances[i] = (m_samples[i + 1] - m_samples[i]).Length();
    m_sampled = true;
}

void CSplineFollower::AppendSpan(const SplineSpan& span, bool straight, int32_t pieces) {
    for (int32_t k = 1; k <= pieces; ++k) AppendSample(SpanPoint(span, straight, static_cast<float>(k) / pieces));
}

void CSplineFollower::AppendSample(const CVector3& sample) {
    if (m_sampleCount < kSplineFollowerSamples) m_samples[m_sampleCount++] = sample;
}
