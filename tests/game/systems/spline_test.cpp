/*
 * Checks the path a Spline holds and the geometry made from it. GetSegmentSpan gives the four
 * control points of a segment, SpanPoint evaluates such a span as a line or a Catmull-Rom curve,
 * and ComputeSegmentLengths measures the segments into a list with one entry per point. The
 * remaining tests cover the empty state, the two published properties, copying, and the system
 * kinds that make Spline and Line objects by type number.
 */
#include "game/systems/spline.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "basics/catmull_rom.h"
#include "game/systems/line.h"
#include "game/systems/system_kinds.h"
#include "tests/game/systems/spline_fixture.h"

namespace {

using splinetest::ExpectNear;
using splinetest::kCurved;
using splinetest::kStraight;
using splinetest::SplineThrough;

TEST(Spline, StartsEmptyAndPublishesItsTwoDrawingProperties) {
    const Spline spline;
    EXPECT_EQ(spline.GetPointCount(), 0);
    EXPECT_FALSE(spline.IsStraight());
    EXPECT_FALSE(spline.IsRenderedInGame());
    EXPECT_EQ(std::u16string(spline.GetName()), u"");
    ASSERT_NE(spline.GetProperty(0), nullptr);
    EXPECT_EQ(std::u16string(spline.GetProperty(0)->name), u"Render In-Game");
    EXPECT_EQ(spline.GetProperty(0)->dataType, DataType::Bool);
    EXPECT_EQ(std::u16string(spline.GetProperty(1)->name), u"Line Width");
    EXPECT_EQ(spline.GetProperty(1)->dataType, DataType::Float);
    EXPECT_FLOAT_EQ(*static_cast<const float*>(spline.GetProperty(1)->value), 1.0f);
    EXPECT_EQ(spline.GetProperty(2), nullptr);
}

TEST(Spline, ClearEmptiesALoadedSplineAndKeepsItsProperties) {
    auto spline = splinetest::LoadSpline({});
    ASSERT_EQ(spline->GetPointCount(), 3);
    spline->Clear();
    EXPECT_EQ(spline->GetPointCount(), 0);
    EXPECT_FALSE(spline->IsStraight());
    EXPECT_FALSE(spline->IsRenderedInGame());
    EXPECT_EQ(std::u16string(spline->GetName()), u"");
    EXPECT_FLOAT_EQ(*static_cast<const float*>(spline->GetProperty(1)->value), 1.0f);
    EXPECT_EQ(spline->FindProperty(u"Render In-Game"), 0);
}

TEST(Spline, PointsAndSegmentLengthsOutsideTheListGivePointZeroAndNull) {
    auto spline = SplineThrough({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, kStraight);
    // 3 is the first index past the three points. A point lookup falls back to point 0, while a
    // length lookup gives null, so a caller has to check before writing through it.
    for (int32_t index : {-1, 3, 64, 1000}) {
        ExpectNear(spline->GetPoint(index), 1, 2, 3);
        EXPECT_EQ(spline->GetSegmentLength(index), nullptr) << index;
    }
    ExpectNear(spline->GetPoint(2), 7, 8, 9);
    EXPECT_NE(spline->GetSegmentLength(2), nullptr) << "the last point has an entry too";
}

TEST(Spline, TheCurveRepeatsTheStartPointOfItsFirstTwoSegmentsAndTheEndPointOfItsLast) {
    auto spline = SplineThrough({{0, 0, 0}, {1, 0, 0}, {2, 0, 1}, {3, 0, 3}, {4, 0, 6}}, kCurved);
    struct Case {
        int32_t segment;
        float p0, p1, p2, p3;  // x of the four control points
    };
    // Each x equals its point's index, so the expected numbers read as indices. Segment 2 is the
    // first to use a real neighbour before its start, point 1; segment 1 repeats its own start,
    // and segment 3 repeats point 4 as there is no point 5.
    for (const Case& c : {Case{0, 0, 0, 1, 2}, Case{1, 1, 1, 2, 3}, Case{2, 1, 2, 3, 4}, Case{3, 2, 3, 4, 4}}) {
        const SplineSpan span = spline->GetSegmentSpan(c.segment);
        EXPECT_EQ(span.p0.x, c.p0) << c.segment;
        EXPECT_EQ(span.p1.x, c.p1) << c.segment;
        EXPECT_EQ(span.p2.x, c.p2) << c.segment;
        EXPECT_EQ(span.p3.x, c.p3) << c.segment;
    }
}

TEST(Spline, ASpanRunsFromItsSecondPointToItsThirdInEitherMode) {
    const SplineSpan span{{-3, 1, 0}, {0, 0, 0}, {5, 2, -1}, {9, 9, 9}};
    for (bool straight : {true, false}) {
        ExpectNear(SpanPoint(span, straight, 0.0f), 0, 0, 0);
        const CVector3 end = SpanPoint(span, straight, 1.0f);
        // Exact comparison: a segment has to end precisely where the next one begins.
        EXPECT_EQ(end.x, 5.0f);
        EXPECT_EQ(end.y, 2.0f);
        EXPECT_EQ(end.z, -1.0f);
    }
    // A quarter of the way from (0, 0, 0) to (5, 2, -1); the outer points play no part in a
    // straight span.
    ExpectNear(SpanPoint(span, true, 0.25f), 1.25f, 0.5f, -0.25f);
    const CVector3 curved = InterpolateCatmullRom(span.p0, span.p1, span.p2, span.p3, 0.25f);
    ExpectNear(SpanPoint(span, false, 0.25f), curved.x, curved.y, curved.z);
}

TEST(Spline, SegmentLengthsAreTheChordsOfTenPiecesOfCurveOrOneOfALine) {
    auto straight = SplineThrough({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, kStraight);
    *straight->GetSegmentLength(2) = 42.0f;
    // Three points have two segments, so the third entry is not written; a changed 42 would give a
    // stray write away.
    straight->ComputeSegmentLengths();
    EXPECT_FLOAT_EQ(*straight->GetSegmentLength(0), 10.0f);
    EXPECT_FLOAT_EQ(*straight->GetSegmentLength(1), 10.0f);
    EXPECT_FLOAT_EQ(*straight->GetSegmentLength(2), 42.0f) << "the last point's entry keeps its value";

    // Points on one line in even steps: the curve runs along it without turning back.
    auto even = SplineThrough({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}}, kCurved);
    even->ComputeSegmentLengths();
    for (int32_t segment = 0; segment < 3; ++segment) EXPECT_NEAR(*even->GetSegmentLength(segment), 10.0f, 1e-4f);

    // Before the corner the curve swings out: longer than the chord, shorter than twice it.
    auto corner = SplineThrough({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, kCurved);
    corner->ComputeSegmentLengths();
    // The first segment bends because its fourth control point is (10, 0, 10), off the line of the
    // other three.
    EXPECT_GT(*corner->GetSegmentLength(0), 10.01f);
    EXPECT_LT(*corner->GetSegmentLength(0), 20.0f);
    EXPECT_NEAR(*corner->GetSegmentLength(1), 10.0f, 1e-4f) << "its ends repeat: no swing";
}

TEST(Spline, ASplineOfFewerThanTwoPointsHasNoSegmentToMeasure) {
    auto single = SplineThrough({{1, 1, 1}}, kStraight);
    *single->GetSegmentLength(0) = 5.0f;
    // The lone point has an entry, but a length needs two points, so the 5 stays.
    single->ComputeSegmentLengths();
    EXPECT_FLOAT_EQ(*single->GetSegmentLength(0), 5.0f);
}

TEST(Spline, ACopyTakesOverThePathAndItsDrawingSettings) {
    auto source = splinetest::LoadSpline({});
    Spline copy;
    copy = *source;
    EXPECT_EQ(copy.GetUID(), 52);
    EXPECT_EQ(copy.GetPointCount(), 3);
    ExpectNear(copy.GetPoint(2), 10, 0, 10);
    // Points 1 and 2 are 10 apart, so 10.5 is the stored length carried over, not a new
    // measurement.
    EXPECT_FLOAT_EQ(*copy.GetSegmentLength(1), 10.5f);
    EXPECT_TRUE(copy.IsStraight());
    EXPECT_TRUE(copy.IsRenderedInGame());
}

TEST(SplineKinds, TheGameMakesSplinesAndLinesByTheirTypes) {
    CSystemManager systems(GameSystemKinds());
    CSystem* spline = systems.CreateSystem(static_cast<int32_t>(SystemType::Spline));
    CSystem* line = systems.CreateSystem(static_cast<int32_t>(SystemType::Line));
    ASSERT_NE(dynamic_cast<Spline*>(spline), nullptr);
    EXPECT_EQ(spline->GetType(), 5);
    // Type 5 must give a plain Spline; since a Line is a Spline too, the cast above alone would
    // not tell them apart.
    EXPECT_EQ(dynamic_cast<Line*>(spline), nullptr);
    ASSERT_NE(dynamic_cast<Line*>(line), nullptr);
    EXPECT_EQ(line->GetType(), 6);
    systems.DeleteAll();
}

}  // namespace
