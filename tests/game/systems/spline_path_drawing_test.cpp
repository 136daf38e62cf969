/*
 * Checks what Spline::DrawPath leaves behind in two places: the 3D line set, which gets lines in
 * the spline's own colour and width only when it is rendered in game, and the 3D line buffer,
 * which gets white lines either way. The tests load or build a spline, draw it and compare both.
 * The buffer stores two vertices per line, so its vertex counts are double its line counts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/lines.h"
#include "game/systems/line.h"
#include "game/systems/spline.h"
#include "tests/engine/graphics/line_fixture.h"
#include "tests/game/systems/spline_fixture.h"

namespace {

using splinetest::kCurved;
using splinetest::kStraight;

class SplinePathDrawing : public zovk::test::LineFixture {
protected:
    static const std::vector<CLineManager3D::LineNode>& Drawn() { return GetLineSet(0)->lines3D->GetLines(); }
    std::vector<WorldLineVertex> Queued() const { return Vertices<WorldLineVertex>(Buffer3D()); }
};

// The record's colour (0.25, 0.5, 0.75, 0.125) packed ARGB.
constexpr uint32_t kRecordColour = 0x204080BF;

TEST_F(SplinePathDrawing, AStraightSplineDrawnInGameGoesToTheLineSetAndInWhiteToTheBuffer) {
    auto spline = splinetest::LoadSpline({});
    spline->DrawPath();
    // Endpoints in pairs: line i runs from entry 2 * i to entry 2 * i + 1, so the corner (10, 0,
    // 0) stands twice.
    const std::vector<gfx::Vec3> expected{{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    ASSERT_EQ(Drawn().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const auto& line = Drawn()[i];
        EXPECT_EQ(line.colour, kRecordColour);
        EXPECT_FLOAT_EQ(line.width, 2.5f);
        EXPECT_TRUE(line.antialias);
        ASSERT_EQ(line.vertices.size(), 2u);
        EXPECT_EQ(line.vertices[0].x, expected[2 * i].x);
        EXPECT_EQ(line.vertices[1].z, expected[2 * i + 1].z);
    }
    const std::vector<WorldLineVertex> queued = Queued();
    ASSERT_EQ(queued.size(), 4u);
    for (size_t i = 0; i < queued.size(); ++i) {
        EXPECT_EQ(queued[i].colour, 0xFFFFFFFFu);
        EXPECT_EQ(queued[i].x, expected[i].x) << i;
        EXPECT_EQ(queued[i].z, expected[i].z) << i;
    }
    EXPECT_TRUE(GetLineSet(1)->lines3D->GetLines().empty());
    EXPECT_EQ(Buffer3D(1).GetLineCount(), 0u);
}

TEST_F(SplinePathDrawing, ASplineNotDrawnInGameOnlyQueuesItsWhiteLines) {
    testsupport::SplineRecordFields fields;
    fields.renderInGame = 0;
    splinetest::LoadSpline(fields)->DrawPath();
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(Buffer3D().GetLineCount(), 2u);
}

TEST_F(SplinePathDrawing, ACurveIsFivePiecesPerSegmentJoinedEndToEnd) {
    auto spline = splinetest::SplineThrough({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, kCurved);
    spline->DrawPath();
    const std::vector<WorldLineVertex> queued = Queued();
    // Three segments of five pieces make 15 lines, and each has two vertices.
    ASSERT_EQ(queued.size(), 2u * 15u);
    EXPECT_EQ(Drawn().size(), 15u);
    EXPECT_EQ(queued.front().x, 0.0f);
    EXPECT_EQ(queued.front().z, 0.0f);
    for (size_t i = 2; i < queued.size(); i += 2) {
        EXPECT_EQ(queued[i].x, queued[i - 1].x) << "piece " << i / 2 << " starts where the last ended";
        EXPECT_EQ(queued[i].z, queued[i - 1].z);
    }
    // Every fifth piece ends on a control point.
    splinetest::ExpectNear({queued[9].x, queued[9].y, queued[9].z}, 10, 0, 0);
    // Piece n, counted from one, ends at vertex 2 * n - 1, so pieces 5, 10 and 15 end at 9, 19 and
    // 29.
    splinetest::ExpectNear({queued[19].x, queued[19].y, queued[19].z}, 10, 0, 10);
    splinetest::ExpectNear({queued[29].x, queued[29].y, queued[29].z}, 0, 0, 10);
}

TEST_F(SplinePathDrawing, ASplineOfOnePointOrNoneDrawsNothing) {
    splinetest::SplineThrough({{1, 2, 3}}, kStraight)->DrawPath();
    splinetest::SplineThrough({}, kStraight)->DrawPath();
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(Buffer3D().GetLineCount(), 0u);
}

TEST_F(SplinePathDrawing, ALineDrawsAsASplineThoughItsRecordKeepsNoPoints) {
    const testsupport::BinaryWriter record = testsupport::SplineRecord();
    Line line;
    CBinaryReader in(record.Data());
    ASSERT_TRUE(line.Load(in));
    line.DrawPath();
    EXPECT_EQ(Buffer3D().GetLineCount(), 0u) << "the loaded line holds no points";
    // Assigning through the base reference fills only the Spline part and leaves the object a
    // Line, so the next DrawPath has points to draw. The first call queued nothing, so the counts
    // of two come from the second.
    static_cast<Spline&>(line) = *splinetest::LoadSpline({});
    line.DrawPath();
    EXPECT_EQ(Drawn().size(), 2u);
    EXPECT_EQ(Buffer3D().GetLineCount(), 2u);
}

}  // namespace
