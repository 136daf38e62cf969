/*
 * Checks the wireframe shapes by reading back the vertices they queue in the 3D buffer of set 0.
 * Each line takes two vertices, and the shapes append, so a test clears the buffer before it
 * counts a new shape from zero. A shape that has no segments or needs too many lines queues
 * nothing at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/graphics/lines.h"
#include "tests/engine/graphics/line_fixture.h"

namespace {

class LineShapes : public zovk::test::LineFixture {
protected:
    // Copies the buffer anew on each call, so it shows what is queued at that moment.
    std::vector<WorldLineVertex> Drawn() const { return Vertices<WorldLineVertex>(Buffer3D()); }
};

TEST_F(LineShapes, ASphereIsRingsJoinedRingToRingUnlessItNeedsMoreThan1024Lines) {
    DrawSphereLines(LineSphere{0.0f, 0.0f, 0.0f, 0xFF00FF00, 1.0f, 20, 30});
    EXPECT_EQ(Buffer3D().GetLineCount(), 0u) << "20 x 30 x 2 = 1200";
    DrawSphereLines(LineSphere{1.0f, 5.0f, 2.0f, 0xFF00FF00, 3.0f, 7, 7});
    // Seven rings of seven lines make 49, and the six gaps between rings take seven lines each, 42
    // more, 91 in all.
    EXPECT_EQ(Buffer3D().GetLineCount(), 7u * 7u + 6u * 7u);
    std::set<float> heights;
    for (const WorldLineVertex& v : Drawn()) {
        heights.insert(v.y);
        EXPECT_EQ(v.colour, 0xFF00FF00u);
    }
    // The heights run from 5 - 3 to 5 + 3, so the first and last ring lie at the poles.
    EXPECT_EQ(heights.size(), 7u);
    EXPECT_FLOAT_EQ(*heights.begin(), 2.0f);
    EXPECT_FLOAT_EQ(*heights.rbegin(), 8.0f);
    // The middle ring is a full circle at the centre's height.
    const WorldLineVertex first = Drawn()[3 * 7 * 2];
    // Vertex 42 follows three rings of seven lines with two vertices each. It begins the middle
    // ring only as long as ring lines are queued ring after ring, ahead of the joining lines.
    EXPECT_FLOAT_EQ(first.y, 5.0f);
    EXPECT_NEAR(std::hypot(first.x - 1.0f, first.z - 2.0f), 3.0f, 1e-5f);
}

TEST_F(LineShapes, ASphereOfOneRingIsACircleAtTheCentre) {
    DrawSphereLines(LineSphere{0.0f, 4.0f, 0.0f, 0xFFFFFFFF, 2.0f, 1, 8});
    ASSERT_EQ(Buffer3D().GetLineCount(), 8u);
    for (const WorldLineVertex& v : Drawn()) {
        EXPECT_EQ(v.y, 4.0f);
        EXPECT_NEAR(std::hypot(v.x, v.z), 2.0f, 1e-5f);
    }
    // No rings add no lines, so the count stays at the 8 of the circle before.
    DrawSphereLines(LineSphere{0.0f, 0.0f, 0.0f, 0xFFFFFFFF, 2.0f, 0, 8});
    EXPECT_EQ(Buffer3D().GetLineCount(), 8u);
}

TEST_F(LineShapes, ACapsuleIsThirteenLinesPerSegmentEndingInItsPoles) {
    // The length of 6 includes both caps: with radius 1 the poles lie at z = -3 and 3 and the
    // straight part is 4 long.
    DrawCapsuleLines(0.0f, 0.0f, 0.0f, 1.0f, 8, 6.0f, CVector3(0.0f, 0.0f, 0.0f), 0xFF4F4F00);
    ASSERT_EQ(Buffer3D().GetLineCount(), 13u * 8u);
    float lowest = 0.0f, highest = 0.0f;
    for (const WorldLineVertex& v : Drawn()) {
        lowest = std::min(lowest, v.z);
        highest = std::max(highest, v.z);
        if (std::fabs(v.z) > 2.999f) {
            EXPECT_NEAR(std::hypot(v.x, v.y), 0.0f, 1e-5f) << "a pole has no radius";
        }
        EXPECT_LE(std::hypot(v.x, v.y), 1.0f + 1e-5f);
    }
    EXPECT_FLOAT_EQ(lowest, -3.0f);
    EXPECT_FLOAT_EQ(highest, 3.0f);

    ClearLines3D(0);
    // Turned a quarter by its yaw and moved: the axis runs along x through (10, 0, 0).
    DrawCapsuleLines(10.0f, 0.0f, 0.0f, 1.0f, 4, 1.0f, CVector3(1.5707964f, 0.0f, 0.0f), 0xFFFFFFFF);
    ASSERT_EQ(Buffer3D().GetLineCount(), 13u * 4u);
    // A length of 1 is less than the 2 the caps need, so the straight part shrinks to nothing and
    // the reach is the radius, 1, not half the length.
    float reach = 0.0f;
    for (const WorldLineVertex& v : Drawn()) {
        reach = std::max(reach, std::fabs(v.x - 10.0f));
        EXPECT_LE(std::hypot(v.y, v.z), 1.0f + 1e-5f);
    }
    EXPECT_NEAR(reach, 1.0f, 1e-5f) << "no straight part: the poles lie a radius from the centre";
    ClearLines3D(0);
    DrawCapsuleLines(0.0f, 0.0f, 0.0f, 1.0f, 0, 4.0f, CVector3(0.0f, 0.0f, 0.0f), 0xFFFFFFFF);
    // A million segments would take 13 million lines, so the call is dropped like the one with no
    // segments.
    DrawCapsuleLines(0.0f, 0.0f, 0.0f, 1.0f, 1000000, 4.0f, CVector3(0.0f, 0.0f, 0.0f), 0xFFFFFFFF);
    EXPECT_EQ(Buffer3D().GetLineCount(), 0u);
}

TEST_F(LineShapes, BoxesAreTheirTwelveEdges) {
    DrawBoxLines(1.0f, 2.0f, 3.0f, 2.0f, 4.0f, 6.0f, 0xFF00FF00);
    ASSERT_EQ(Buffer3D().GetLineCount(), 12u);
    std::set<std::vector<float>> corners;
    for (const WorldLineVertex& v : Drawn()) corners.insert({v.x, v.y, v.z});
    EXPECT_EQ(corners.size(), 8u);
    // The set sorts by x, then y, then z, so its ends are the lowest and highest corner: the
    // centre (1, 2, 3) less and plus half the size.
    EXPECT_EQ(*corners.begin(), (std::vector<float>{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(*corners.rbegin(), (std::vector<float>{2.0f, 4.0f, 6.0f}));
    for (size_t i = 0; i < Drawn().size(); i += 2) {
        const WorldLineVertex a = Drawn()[i], b = Drawn()[i + 1];
        EXPECT_EQ((a.x != b.x) + (a.y != b.y) + (a.z != b.z), 1) << "edges run along one axis";
    }

    ClearLines3D(0);
    DrawOrientedBoxLines(0.0f, 0.0f, 0.0f, 2.0f, 2.0f, 2.0f, 0.7853982f, 0.0f, 0.0f, 0xFFFFFFFF);
    ASSERT_EQ(Buffer3D().GetLineCount(), 12u);
    // A turn about y keeps each corner sqrt(1 + 1) from that axis and at height 1 or -1. The same
    // turn about x would move the heights to 0 and 1.414.
    for (const WorldLineVertex& v : Drawn()) {
        EXPECT_NEAR(std::hypot(v.x, v.z), std::sqrt(2.0f), 1e-5f) << "corners turned about y";
        EXPECT_NEAR(std::fabs(v.y), 1.0f, 1e-6f);
    }
}

}  // namespace
