/*
 * Evaluates the spline's path and measures it. GetSegmentSpan gathers the four control points of a
 * segment, SpanPoint turns them into a point, and ComputeSegmentLengths adds up the distances
 * between such points. The lengths are stored results, so they must be computed again after the
 * points or the mode change.
 */
#include "game/systems/spline.h"

#include "basics/catmull_rom.h"

CVector3 SpanPoint(const SplineSpan& span, bool straight, float t) {
    // Weighted rather than p1 + (p2 - p1) t, so that t = 1 lands on p2 exactly.
    if (straight) return span.p1 * (1.0f - t) + span.p2 * t;
    return InterpolateCatmullRom(span.p0, span.p1, span.p2, span.p3, t);
}

Spline::Spline() {
    Clear();
    AddProperty(0, u"Render In-Game", &m_renderInGame, DataType::Bool);
    AddProperty(0, u"Line Width", &m_lineWidth, DataType::Float);
}

void Spline::Clear() {
    m_pointCount = 0;
    m_mode = 0;
    m_renderInGame = 0;
    m_lineWidth = 1.0f;
    for (float& channel : m_colour) channel = 1.0f;
    SetName(nullptr);
}

const CVector3& Spline::GetPoint(int32_t index) const {
    // Point 0 exists even in an empty spline, because the table has a fixed size.
    return (index >= 0 && index < m_pointCount) ? m_points[index] : m_points[0];
}

float* Spline::GetSegmentLength(int32_t index) {
    return (index >= 0 && index < m_pointCount) ? &m_segmentLengths[index] : nullptr;
}

SplineSpan Spline::GetSegmentSpan(int32_t segment) const {
    SplineSpan span;
    span.p1 = GetPoint(segment);
    span.p2 = GetPoint(segment + 1);
    // With 4 points, segment 1 uses points 1, 1, 2, 3 and segment 2 uses points 1, 2, 3, 3.
    span.p0 = segment >= 2 ? GetPoint(segment - 1) : span.p1;
    span.p3 = segment + 2 < m_pointCount ? GetPoint(segment + 2) : span.p2;
    return span;
}

void Spline::ComputeSegmentLengths() {
    const int32_t pieces = IsStraight() ? 1 : 10;
    for (int32_t segment = 0; segment + 1 < m_pointCount; ++segment) {
        const SplineSpan span = GetSegmentSpan(segment);
        CVector3 previous = span.p1;
        float length = 0.0f;
        for (int32_t k = 1; k <= pieces; ++k) {
            const CVector3 next = SpanPoint(span, IsStraight(), static_cast<float>(k) / pieces);
            length += (next - previous).Length();
            previous = next;
        }
        // Four points fill entries 0 to 2; the last point starts no segment, so its entry keeps
        // its former value.
        m_segmentLengths[segment] = length;
    }
}
