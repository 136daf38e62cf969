/*
 * Checks how CSplineFollower turns a spline into a polyline of samples and then keeps a place on
 * it. The tests hand the follower a spline, let Sample or the first move build the polyline, and
 * read back samples, index, offset, lateral displacement and side vector. A polyline once built
 * stays, so a test that needs another path makes a new follower. Where a path is walked, the
 * position the follower gives is fed back into Advance as the entity's position for the next step.
 */
#include "game/systems/spline_follower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "basics/vector_helpers.h"
#include "game/entities/entity.h"
#include "tests/game/systems/spline_fixture.h"

namespace {

using splinetest::ExpectNear;
using splinetest::kCurved;
using splinetest::kStraight;
using splinetest::Points;
using splinetest::SplineThrough;

constexpr int32_t kLoop = static_cast<int32_t>(SplineEnd::Loop);

// The end mode is set before sampling because a loop adds samples for its closing segment, and a
// polyline once built is kept. The follower gets the spline's address, so the caller keeps the
// spline alive beside it.
CSplineFollower SampledFollower(const Spline& spline, int32_t endMode) {
    CSplineFollower follower;
    follower.SetSpline(&spline);
    follower.SetEndMode(endMode);
    follower.Sample();
    return follower;
}

TEST(SplineFollowerSampling, APathTakesFiveSamplesPerCurvedSegmentOneStraightAndALoopItsClosingSegment) {
    const Points corner{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    const Points square{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    struct Case {
        Points points;
        int32_t mode;
        int32_t endMode;
        int32_t samples;
    };
    // Counts are pieces plus one. The square has three curved segments, so 3 * 5 + 1 = 16, and its
    // loop adds a fourth: 4 * 5 + 1 = 21. A single point looped still gets a closing segment from
    // itself to itself, so 5 + 1 = 6.
    const Case cases[] = {
        {corner, kStraight, 0, 3},
        {corner, kStraight, kLoop, 4},
        {square, kCurved, 0, 16},
        {square, kCurved, kLoop, 21},
        {square, kCurved, static_cast<int32_t>(SplineEnd::Reverse), 16},
        {{{5, 5, 5}}, kCurved, 0, 1},
        {{{5, 5, 5}}, kCurved, kLoop, 6},
        {testsupport::ZigzagPoints(64), kStraight, kLoop, 65},
        {testsupport::ZigzagPoints(64), kCurved, 0, 316},
        // One sample more than the polyline holds: the closing segment takes four pieces.
        {testsupport::ZigzagPoints(64), kCurved, kLoop, kSplineFollowerSamples},
    };
    for (const Case& c : cases) {
        auto spline = SplineThrough(c.points, c.mode);
        const CSplineFollower follower = SampledFollower(*spline, c.endMode);
        EXPECT_EQ(follower.GetSampleCount(), c.samples) << c.points.size() << " points, mode " << c.mode;
        const CVector3& last = follower.GetSample(follower.GetSampleCount() - 1);
        const auto& end = c.endMode == kLoop ? c.points.front() : c.points.back();
        ExpectNear(last, end[0], end[1], end[2]);
    }
}

TEST(SplineFollowerSampling, CurvedSamplesPassThroughEveryControlPoint) {
    const Points points = testsupport::ZigzagPoints(6);
    auto spline = SplineThrough(points, kCurved);
    const CSplineFollower follower = SampledFollower(*spline, 0);
    for (size_t k = 0; k < points.size(); ++k) {
        // With five pieces per segment, control point k is sample 5 * k: point 3 is sample 15.
        ExpectNear(follower.GetSample(static_cast<int32_t>(5 * k)), points[k][0], points[k][1], points[k][2]);
    }
    ExpectNear(follower.GetSample(-1), 0, 0, 0);
    ExpectNear(follower.GetSample(kSplineFollowerSamples), 0, 0, 0);
}

TEST(SplineFollowerSampling, ThePolylineIsBuiltOnceAndKeptThroughNewSplinesAndEndModes) {
    auto corner = SplineThrough({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, kStraight);
    auto longer = SplineThrough(testsupport::ZigzagPoints(8), kCurved);
    CSplineFollower follower;
    follower.SetSpline(corner.get());
    follower.MoveSideways(1.0f, true);
    EXPECT_EQ(follower.GetSampleCount(), 3) << "the first sideways move builds it";
    follower.SetEndMode(kLoop);
    follower.SetSpline(longer.get());
    // Eight curved points in a loop would give 8 * 5 + 1 = 41 samples; the follower still has the
    // three of the corner, and sample 2 is still the corner's end.
    follower.Advance(follower.GetPosition(), 1.0f);
    EXPECT_EQ(follower.GetSampleCount(), 3);
    ExpectNear(follower.GetSample(2), 10, 0, 10);
}

TEST(SplineFollowerSampling, AFollowerWithoutASplineHasNoPolylineAndDoesNotMove) {
    CSplineFollower follower;
    follower.Advance({50, 0, 0}, 3.0f);
    follower.MoveSideways(1.0f, true);
    EXPECT_EQ(follower.GetSampleCount(), 0);
    EXPECT_EQ(follower.GetCurrentIndex(), -1) << "snapping found no segment";
    ExpectNear(follower.GetMovement(), 0, 0, 0);
    follower.Advance({50, 0, 0}, 3.0f);
    ExpectNear(follower.GetCurrentPoint(), 0, 0, 0);
}

TEST(SplineFollowerPlace, ResetGoesBackToTheStartMovingForwardsAndSetSplineDropsTheOffset) {
    auto spline = SplineThrough({{0, 0, 0}, {4, 0, 0}}, kStraight);
    CSplineFollower follower;
    follower.SetSpline(spline.get());
    follower.SetEndMode(static_cast<int32_t>(SplineEnd::Repeat));
    CVector3 entity{0, 0, 0};
    // Three steps of 3 run past the end of the 4 unit path, and the offset that Repeat builds up
    // is then positive in x.
    for (int frame = 0; frame < 3; ++frame) {
        follower.Advance(entity, 3.0f);
        entity = follower.GetPosition();
    }
    ASSERT_GT(follower.GetOffset().x, 0.0f);
    // Direction and lateral displacement are moved off their starting values first, so that the
    // checks after Reset are able to fail.
    follower.SetForward(false);
    follower.MoveSideways(2.0f, true);
    follower.Reset();
    EXPECT_EQ(follower.GetCurrentIndex(), 0);
    EXPECT_EQ(follower.GetDistanceAlong(), 0.0f);
    EXPECT_TRUE(follower.IsForward());
    EXPECT_FALSE(follower.IsStopped());
    EXPECT_EQ(follower.GetLateral(), 0.0f);
    ExpectNear(follower.GetOffset(), 0, 0, 0);

    follower.Advance(follower.GetPosition(), 3.0f);
    follower.Advance(follower.GetPosition(), 3.0f);
    ASSERT_GT(follower.GetOffset().x, 0.0f);
    follower.SetSpline(spline.get());
    ExpectNear(follower.GetOffset(), 0, 0, 0);
}

TEST(SplineFollowerPlace, TheSideVectorLiesAcrossThePathInThePlaneOfItsSamples) {
    auto spline = SplineThrough({{0, 0, 0}, {10, 0, 0}, {20, 0, 5}}, kStraight);
    CSplineFollower follower;
    follower.SetSpline(spline.get());
    follower.MoveSideways(2.0f, true);
    ExpectNear(follower.GetSideVector(true), 0, 0, 1);
    ExpectNear(follower.GetSideVector(false), 0, 0, -1);
    ExpectNear(follower.GetPosition(), 0, 0, 2);
    follower.MoveSideways(0.5f, false);
    ExpectNear(follower.GetPosition(), 0, 0, 1.5f);

    // (15, 0, 2.5) is the middle of the second segment, so the nearest point lies on index 1. That
    // segment runs along (10, 0, 5), and the side that was +z on the first segment becomes (-5, 0,
    // 10) scaled to length 1, hence the negative x.
    follower.FindNearestPoint({15, 0, 2.5f}, false, 0.0f);
    ASSERT_EQ(follower.GetCurrentIndex(), 1);
    const CVector3 side = follower.GetSideVector(true);
    const CVector3 along = follower.GetSample(2) - follower.GetSample(1);
    EXPECT_NEAR(DotProduct(side, along), 0.0f, 1e-5f);
    EXPECT_NEAR(side.y, 0.0f, 1e-6f);
    EXPECT_NEAR(side.Length(), 1.0f, 1e-5f);
    EXPECT_LT(side.x, 0.0f);
}

TEST(SplineFollowerPlace, APathOnOneLineHasNoSideAndATinyDisplacementIsNone) {
    auto spline = SplineThrough({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, kStraight);
    CSplineFollower follower;
    follower.SetSpline(spline.get());
    // Samples on one line span no plane, so the side vector is zero and a displacement of 3 moves
    // nothing.
    follower.MoveSideways(3.0f, true);
    ExpectNear(follower.GetSideVector(true), 0, 0, 0);
    ExpectNear(follower.GetPosition(), 0, 0, 0);

    auto bent = SplineThrough({{0, 0, 0}, {10, 0, 0}, {20, 0, 5}}, kStraight);
    CSplineFollower slight;
    slight.SetSpline(bent.get());
    slight.MoveSideways(0.000005f, true);
    // Exact comparison: the 0.000005 must be dropped entirely, not just be small.
    EXPECT_EQ(slight.GetPosition().z, 0.0f);
}

// The entity owns its follower: a leak here shows in the sanitizer build.
class FollowingEntity : public CEntity {
public:
    void Follow(const Spline* spline) {
        m_splineFollower = new CSplineFollower;
        m_splineFollower->SetSpline(spline);
    }
};

TEST(SplineFollowerPlace, AnEntityDeletesTheFollowerItOwns) {
    auto spline = SplineThrough({{0, 0, 0}, {10, 0, 0}}, kStraight);
    auto entity = std::make_unique<FollowingEntity>();
    entity->Follow(spline.get());
    entity.reset();
    SUCCEED();
}

}  // namespace
