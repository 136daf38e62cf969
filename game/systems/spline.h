#pragma once
// A path of up to 64 control points through which a curve runs, straight from point to point
// or as a Catmull-Rom curve: cameras ride it, NPCs and players follow it.
#include <cstdint>

#include "basics/vector3.h"
#include "game/systems/system.h"

constexpr int32_t kSplinePoints = 64;
// The mode of straight segments; every other mode is a Catmull-Rom curve.
constexpr int32_t kSplineStraight = 1;

// The four control points of one piece of the curve, which runs from p1 (t = 0) to p2 (t = 1).
struct SplineSpan {
    CVector3 p0, p1, p2, p3;
};

// Straight: the line from p1 to p2; otherwise the Catmull-Rom curve through the span.
CVector3 SpanPoint(const SplineSpan& span, bool straight, float t);

class Spline : public CSystem {
public:
    Spline();

    // The spline record; Load is false when the bytes end before the record does.
    bool Save(CBinaryWriter& file) const override;
    bool Load(CBinaryReader& file) override;

    // No points, the first mode, drawing settings and an empty name; properties stay.
    void Clear();
    // Queues the curve in white into 3D line buffer 0 and, while Render In-Game is set, in
    // the spline's colour and width into 3D line set 0.
    void DrawPath() const;

    // Index 0 to point count - 1; any other gives point 0.
    const CVector3& GetPoint(int32_t index) const;
    // Null outside 0 to point count - 1.
    float* GetSegmentLength(int32_t index);
    // The length of each segment, summed over 10 pieces of a curve or 1 of a straight one.
    void ComputeSegmentLengths();

    int32_t GetPointCount() const { return m_pointCount; }
    bool IsStraight() const { return m_mode == kSplineStraight; }
    bool IsRenderedInGame() const { return m_renderInGame != 0; }
    int32_t GetMode() const { return m_mode; }
    float GetLineWidth() const { return m_lineWidth; }
    const float* GetColour() const { return m_colour; }
    // The span of segment s, from point s to point s + 1. The curve's first two segments
    // both repeat their start point in place of the point before it.
    SplineSpan GetSegmentSpan(int32_t segment) const;

protected:
    // The record's points and segment lengths, however many it stores.
    void LoadPoints(CBinaryReader& file);
    // The units before the name's first terminator; 0 for a name that fills the field.
    int32_t StoredNameLength() const;

    CVector3 m_points[kSplinePoints] = {};
    float m_segmentLengths[kSplinePoints] = {};
    int32_t m_pointCount = 0;
    int32_t m_mode = 0;
    uint8_t m_renderInGame = 0;
    float m_lineWidth = 1.0f;
    float m_colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};
