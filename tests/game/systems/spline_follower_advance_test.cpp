/*
 * Moves a follower along short splines whose positions can be worked out by hand. Each Advance
 * takes the entity's position and a distance, steps the follower's index and distance along its
 * samples, and applies the end mode when the path runs out. If the entity is too far from the
 * path, the follower is placed at the nearest point instead. The Rider tests feed the follower's
 * position back to the entity, so the two stay together unless a test pulls them apart. The
 * remaining tests call the nearest-point search directly, with and without a limit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "basics/frame_time.h"
#include "game/systems/spline_follower.h"
#include "tests/game/systems/spline_fixture.h"

namespace {

using splinetest::ExpectNear;
using splinetest::kCurved;
using splinetest::kStraight;
using splinetest::SplineThrough;

constexpr int32_t Mode(SplineEnd end) { return static_cast<int32_t>(end); }

// An entity that rides its follower at 24 units a second, frame by frame at 0.125 s: 3 units
// a frame.
class Rider : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixes the frame time, so each frame's step is exactly 24 * 0.125 = 3 and the expected
        // positions are whole numbers.
        SetFrameTimeSource([] { return 0.125f; });
    }

    void Ride(const Spline& spline, int32_t endMode) {
        // The follower is handed a plain pointer, so the caller has to keep the spline alive while
        // frames run.
        follower.SetSpline(&spline);
        follower.SetEndMode(endMode);
    }
    // The x of the entity after each frame.
    std::vector<float> Frames(int count) {
        std::vector<float> xs;
        for (int frame = 0; frame < count; ++frame) {
            // Advance sees where the entity stood after the last frame, and only then does the
            // entity move to the new place. This keeps the two together, so no snapping to the
            // path interferes.
            follower.Advance(entity, kSpeed * GetFrameTime());
            entity = follower.GetPosition();
            xs.push_back(entity.x);
        }
        return xs;
    }

    static constexpr float kSpeed = 24.0f;
    CSplineFollower follower;
    CVector3 entity{0, 0, 0};
};

// Four samples 4 apart along x.
std::unique_ptr<Spline> Track() { return SplineThrough({{0, 0, 0}, {4, 0, 0}, {8, 0, 0}, {12, 0, 0}}, kStraight); }

TEST_F(Rider, ForwardsTheIndexMovesOnWhenTheDistanceAlongPassesTheSampleDistance) {
    auto track = Track();
    Ride(*track, Mode(SplineEnd::Stop));
    Frames(1);
    EXPECT_EQ(follower.GetCurrentIndex(), 0);
    EXPECT_FLOAT_EQ(follower.GetDistanceAlong(), 3.0f);
    Frames(1);
    EXPECT_EQ(follower.GetCurrentIndex(), 1);
    // After 3 + 3 = 6 units the sample at 4 has been passed, and 6 - 4 = 2 is left on segment 1.
    EXPECT_FLOAT_EQ(follower.GetDistanceAlong(), 2.0f);
    ExpectNear(follower.GetDirection(), 1, 0, 0);
    ExpectNear(follower.GetMovement(), 3, 0, 0);
}

TEST_F(Rider, EachEndModeGoesOnFromTheEndOfThePathInItsOwnWay) {
    struct Case {
        SplineEnd end;
        std::vector<float> xs;
        bool forwardAfter;
        bool stopped;
    };
    // The entity reaches the end at 12 in frame 4, so the modes part from frame 5. Repeat then
    // gives 3 + 12 = 15. Loop needs four frames for the 12 units of its closing segment, which on
    // this straight track looks just like Reverse; the backwards test tells them apart by the
    // direction flag.
    const Case cases[] = {
        {SplineEnd::Stop, {3, 6, 9, 12, 12, 12, 12}, true, true},
        // The step past the end comes back by what was left of it.
        {SplineEnd::Reverse, {3, 6, 9, 12, 9, 6, 3, 0, 3, 6}, true, false},
        // Along the closing segment back to the start, and round again.
        {SplineEnd::Loop, {3, 6, 9, 12, 9, 6, 3, 0, 3, 6}, true, false},
        // The path again from its end, shifted by its span.
        {SplineEnd::Repeat, {3, 6, 9, 12, 15, 18, 21, 24, 27, 30}, true, false},
    };
    for (const Case& c : cases) {
        auto track = Track();
        // Offset, direction and stopped state would otherwise carry over from the case before.
        follower = CSplineFollower();
        entity = {0, 0, 0};
        Ride(*track, Mode(c.end));
        const std::vector<float> xs = Frames(static_cast<int>(c.xs.size()));
        for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 1e-4f) << Mode(c.end) << " frame " << i;
        EXPECT_EQ(follower.IsForward(), c.forwardAfter) << Mode(c.end);
        EXPECT_EQ(follower.IsStopped(), c.stopped) << Mode(c.end);
        EXPECT_GE(follower.GetCurrentIndex(), 0);
        // A segment is named by its first sample, so the last valid index is the sample count less
        // two.
        EXPECT_LE(follower.GetCurrentIndex(), follower.GetSampleCount() - 2) << "always on a segment";
    }
}

TEST_F(Rider, AReversedFollowerRunsBackwardsUntilTheStart) {
    auto track = Track();
    Ride(*track, Mode(SplineEnd::Reverse));
    // Frame 5 is the first on the way back, from 12 to 9.
    Frames(5);
    EXPECT_FALSE(follower.IsForward());
    EXPECT_NEAR(follower.GetDirection().x, -1.0f, 1e-5f);
    // Frame 8 lands exactly on the start. The follower turns only when a step goes past the end,
    // so it still faces backwards here and turns in the next frame.
    Frames(3);
    EXPECT_FALSE(follower.IsForward());
    Frames(1);
    EXPECT_TRUE(follower.IsForward());
}

TEST_F(Rider, AStoppedFollowerRestsAtTheEndAndMovesNoMore) {
    auto track = Track();
    Ride(*track, Mode(SplineEnd::Stop));
    // Four frames reach the end at 12; the fifth tries to go past it and stops the follower.
    Frames(5);
    ASSERT_TRUE(follower.IsStopped());
    ExpectNear(follower.GetCurrentPoint(), 12, 0, 0);
    Frames(2);
    ExpectNear(follower.GetMovement(), 0, 0, 0);
    ExpectNear(follower.GetDirection(), 0, 0, 0);
    ExpectNear(follower.GetCurrentPoint(), 12, 0, 0);
}

TEST_F(Rider, BackwardsEachEndModeGoesOnFromTheStartInItsOwnWay) {
    struct Case {
        SplineEnd end;
        std::vector<float> xs;  // x of the entity, offset included
        bool forwardAfter;
        bool stopped;
    };
    // Starting from 12, frame 4 reaches 0. Loop then enters the closing segment from its far side,
    // giving 3 and 6 while still facing backwards. Repeat takes the path's 9 and 6 less its span
    // of 12, giving -3 and -6.
    const Case cases[] = {
        {SplineEnd::Stop, {9, 6, 3, 0, 0, 0}, false, true},
        {SplineEnd::Reverse, {9, 6, 3, 0, 3, 6}, true, false},
        {SplineEnd::Loop, {9, 6, 3, 0, 3, 6}, false, false},
        // Before its start the path repeats shifted back by its span.
        {SplineEnd::Repeat, {9, 6, 3, 0, -3, -6}, false, false},
    };
    for (const Case& c : cases) {
        auto track = Track();
        follower = CSplineFollower();
        Ride(*track, Mode(c.end));
        // Places the follower on the last segment before it is turned round; a new one would start
        // at the beginning and run out at once.
        entity = follower.FindNearestPoint({12, 0, 0}, false, 0.0f);
        ASSERT_EQ(follower.GetCurrentIndex(), 2);
        follower.SetForward(false);
        const std::vector<float> xs = Frames(static_cast<int>(c.xs.size()));
        for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 1e-4f) << Mode(c.end) << " frame " << i;
        EXPECT_EQ(follower.IsForward(), c.forwardAfter) << Mode(c.end);
        EXPECT_EQ(follower.IsStopped(), c.stopped) << Mode(c.end);
    }
}

TEST_F(Rider, ALoopOfSixtyFourCurvedPointsRunsRoundItsShortenedClosingSegmentWithoutAJump) {
    auto spline = SplineThrough(testsupport::ZigzagPoints(64), kCurved);
    Ride(*spline, Mode(SplineEnd::Loop));
    // Shorter steps than the samples are apart, as the index moves by one segment at most.
    const float step = 0.5f;
    bool wrapped = false;
    // The frame limit ends the test if the follower never gets round.
    for (int frame = 0; frame < 2000 && !wrapped; ++frame) {
        const int32_t before = follower.GetCurrentIndex();
        const CVector3 last = entity;
        follower.Advance(entity, step);
        entity = follower.GetPosition();
        ASSERT_LE(follower.GetCurrentIndex(), kSplineFollowerSamples - 2);
        // No frame may carry the entity farther than its step, also where the closing segment
        // meets the first one. The small margin allows for float rounding.
        ASSERT_LE((entity - last).Length(), step + 1e-3f) << "frame " << frame;
        // Running forwards, the index falls only when the loop starts again.
        wrapped = follower.GetCurrentIndex() < before;
    }
    EXPECT_TRUE(wrapped);
    EXPECT_LT(entity.Length(), step + 1e-3f) << "back by the first point";
}

TEST_F(Rider, AnEntityStrayingFromItsFollowerButNearThePathKeepsItsPlace) {
    auto spline = SplineThrough({{0, 0, 0}, {20, 0, 0}, {40, 0, 0}}, kStraight);
    Ride(*spline, Mode(SplineEnd::Stop));
    // The entity is 13 units from the follower but only 5 from the path, too near for a snap. The
    // follower takes its step of 1 from the start as if nothing had happened.
    follower.Advance({12, 0, 5}, 1.0f);
    EXPECT_EQ(follower.GetCurrentIndex(), 0);
    ExpectNear(follower.GetCurrentPoint(), 1, 0, 0);
}

TEST_F(Rider, AnEntityFarFromThePathPutsTheFollowerAtTheNearestPointOfTheWholePath) {
    auto spline = SplineThrough({{0, 0, 0}, {20, 0, 0}, {40, 0, 0}}, kStraight);
    Ride(*spline, Mode(SplineEnd::Stop));
    // 15 units off the path is too far, so the whole path is searched. The nearest point is
    // (25,0,0), which is 5 along the segment that starts at 20. The movement covers the whole jump
    // from the origin.
    follower.Advance({25, 0, 15}, 1.0f);
    EXPECT_EQ(follower.GetCurrentIndex(), 1);
    EXPECT_FLOAT_EQ(follower.GetDistanceAlong(), 5.0f);
    ExpectNear(follower.GetCurrentPoint(), 25, 0, 0);  // placed, not stepped on
    ExpectNear(follower.GetMovement(), 25, 0, 0);
}

TEST_F(Rider, SnappingLooksForThePathWithoutTheOffset) {
    auto track = Track();
    Ride(*track, Mode(SplineEnd::Repeat));
    // Six frames reach x = 18, which is 6 on the path plus the offset of 12.
    Frames(6);
    ASSERT_FLOAT_EQ(follower.GetOffset().x, 12.0f);
    // More than 10 units from the follower and from the samples as they stand, but 9 from
    // them shifted by the offset: no snap.
    follower.Advance({24, 0, 9}, 3.0f);
    // The step of 3 goes from 6 to 9 on the path and passes the sample at 8, so index 2 comes from
    // stepping on.
    EXPECT_EQ(follower.GetCurrentIndex(), 2);
    // Far from it: placed on the path where the entity is, less the offset.
    follower.Advance({22, 0, 30}, 3.0f);
    // 22 less the offset of 12 is 10, between the samples at 8 and 12. Searching with 22 itself
    // would give the end of the path.
    EXPECT_EQ(follower.GetCurrentIndex(), 2);
    ExpectNear(follower.GetPosition(), 22, 0, 0);
}

// There and back: the same stretch of x is passed at z 0 (segment 0) and z 2 (segment 2).
std::unique_ptr<Spline> Hairpin() { return SplineThrough({{0, 0, 0}, {20, 0, 0}, {20, 0, 2}, {0, 0, 2}}, kStraight); }

TEST(SplineFollowerNearestPoint, TheNearestSegmentWinsUnlessALimitedSearchPrefersThePresentPlace) {
    auto hairpin = Hairpin();
    struct Case {
        int32_t startIndex;  // placed by a first search
        bool limited;
        int32_t index;
        float z;
        float along;
    };
    // The point searched for at z 1.2 is 1.2 from segment 0 and 0.8 from segment 2. The full
    // search therefore takes segment 2, while the limited one stays on the present segment, which
    // is within 10. Segment 2 runs from x = 20 down to 0, so x = 5 lies 15 along it.
    const Case cases[] = {
        {0, false, 2, 2.0f, 15.0f},
        {0, true, 0, 0.0f, 5.0f},
        {2, true, 2, 2.0f, 15.0f},
    };
    for (const Case& c : cases) {
        CSplineFollower follower;
        follower.SetSpline(hairpin.get());
        // The first search puts the follower on the segment the case starts from, as z 0 and z 2
        // each lie exactly on one of them.
        follower.FindNearestPoint(c.startIndex == 0 ? CVector3{1, 0, 0} : CVector3{1, 0, 2}, false, 0.0f);
        ASSERT_EQ(follower.GetCurrentIndex(), c.startIndex);
        const CVector3 found = follower.FindNearestPoint({5, 0, 1.2f}, c.limited, 10.0f);
        EXPECT_EQ(follower.GetCurrentIndex(), c.index) << c.startIndex << c.limited;
        ExpectNear(found, 5, 0, c.z);
        EXPECT_FLOAT_EQ(follower.GetDistanceAlong(), c.along);
    }
}

TEST(SplineFollowerNearestPoint, AFollowerNotYetSampledBuildsItsPathToBePlaced) {
    auto spline = SplineThrough({{0, 0, 0}, {20, 0, 0}, {40, 0, 0}}, kStraight);
    CSplineFollower follower;
    follower.SetSpline(spline.get());
    ExpectNear(follower.FindNearestPoint({25, 0, 3}, false, 0.0f), 25, 0, 0);
    EXPECT_EQ(follower.GetCurrentIndex(), 1);
    EXPECT_EQ(follower.GetSampleCount(), 3);
    // The point is exactly 3 from the path, so 3.5 counts as near and 3.0 does not.
    EXPECT_TRUE(follower.IsNear({25, 0, 3}, 3.5f));
    EXPECT_FALSE(follower.IsNear({25, 0, 3}, 3.0f)) << "strictly closer";
}

TEST(SplineFollowerNearestPoint, AFollowerLeftOffThePathWaitsUntilItsEntityStraysAndThenIsPutBack) {
    auto hairpin = Hairpin();
    CSplineFollower follower;
    follower.SetSpline(hairpin.get());
    follower.FindNearestPoint({5, 0, 0}, false, 0.0f);
    // Both stretches, 1.2 and 0.8 away, lie beyond the limit of 0.5, so no segment is chosen and
    // the index becomes -1.
    const CVector3 found = follower.FindNearestPoint({5, 0, 1.2f}, true, 0.5f);
    EXPECT_EQ(follower.GetCurrentIndex(), -1);
    EXPECT_EQ(follower.GetDistanceAlong(), 0.0f);
    ExpectNear(found, 5, 0, 0);  // the current point as it was

    // The entity is close to the path, so nothing calls for a new placement, and without a segment
    // there is nothing to step along.
    for (int frame = 0; frame < 3; ++frame) follower.Advance({5, 0, 1.2f}, 3.0f);
    EXPECT_EQ(follower.GetCurrentIndex(), -1);
    ExpectNear(follower.GetMovement(), 0, 0, 0);

    // Now the entity is far enough away to start a search of the whole path, which finds the
    // nearer stretch at z 2.
    follower.Advance({5, 0, 30}, 3.0f);
    EXPECT_EQ(follower.GetCurrentIndex(), 2);
    ExpectNear(follower.GetCurrentPoint(), 5, 0, 2);
}

TEST(SplineFollowerNearestPoint, APathOfOnePointHasNoSegmentToFollow) {
    auto spline = SplineThrough({{3, 0, 0}}, kCurved);
    CSplineFollower follower;
    follower.SetSpline(spline.get());
    follower.Advance({0, 0, 0}, 3.0f);
    // A second call, so that both building the path and advancing on one already built have to
    // cope with a single sample.
    follower.Advance({0, 0, 0}, 3.0f);
    EXPECT_EQ(follower.GetSampleCount(), 1);
    ExpectNear(follower.GetMovement(), 0, 0, 0);
    // Nearness is measured to segments, so even a point on the only sample is not near.
    EXPECT_FALSE(follower.IsNear({3, 0, 0}, 100.0f));
}

}  // namespace
