/*
 * Draws a spline as a chain of straight lines, one per segment when it is straight and five per
 * segment when it is curved, the same division the follower samples. Each piece goes into one
 * batch of vertex pairs, and is also drawn in the spline's own colour and width when the spline is
 * rendered in game.
 */
#include <vector>

#include "engine/graphics/lines.h"
#include "game/systems/spline.h"

namespace {

constexpr int32_t kDrawLineSet = 0;
constexpr uint32_t kPathColour = 0xFFFFFFFF;

}  // namespace

void Spline::DrawPath() const {
    if (m_pointCount < 1) return;
    const int32_t pieces = IsStraight() ? 1 : 5;
    std::vector<WorldLineVertex> pairs;
    CVector3 previous = GetPoint(0);
    for (int32_t segment = 0; segment + 1 < m_pointCount; ++segment) {
        const SplineSpan span = GetSegmentSpan(segment);
        for (int32_t k = 1; k <= pieces; ++k) {
            const CVector3 next = SpanPoint(span, IsStraight(), static_cast<float>(k) / pieces);
            if (IsRenderedInGame()) {
                DrawLine3D(previous.x, previous.y, previous.z, next.x, next.y, next.z, m_colour[0], m_colour[1],
                           m_colour[2], m_colour[3], m_lineWidth, true, kDrawLineSet);
            }
            pairs.push_back({previous.x, previous.y, previous.z, kPathColour});
            pairs.push_back({next.x, next.y, next.z, kPathColour});
            previous = next;
        }
    }
    // Two vertices make one line: three points on a straight path give 4 vertices and a count of
    // 2, while a single point gives no line to submit.
    if (!pairs.empty()) AddLines3D(pairs.data(), static_cast<uint32_t>(pairs.size() / 2), kDrawLineSet);
}
