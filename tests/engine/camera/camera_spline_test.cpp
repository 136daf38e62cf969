/*
 * Drives a camera along a spline shot and checks which segment it is on, where it stands and when
 * the ride ends. A Path supplies the points and segment lengths, Ride gives them to a shot and
 * makes it active, and each Update then moves the camera by the elapsed time times the speed. The
 * shot's index, progress and movement style carry the state from one update to the next. Each test
 * keeps its Path alive through the updates, because the shot is given pointers.
 */
#include <cmath>
#include <vector>

#include "tests/engine/camera/camera_fixture.h"

namespace {

using namespace zovk::test;

// Points along x, 10 apart, and the lengths of the segments between them.
struct Path {
    // Points bound one segment fewer than their number: six points run from x = 0 to 50 and have
    // five lengths, and a single point has none.
    explicit Path(int points) {
        // The parameter hides the member of the same name, so the vector is reached through this.
        for (int i = 0; i < points; ++i) this->points.emplace_back(10.0f * static_cast<float>(i), 0.0f, 0.0f);
        lengths.assign(static_cast<size_t>(points > 1 ? points - 1 : 0), 10.0f);
    }
    std::vector<CVector3> points;
    std::vector<float> lengths;
};

class CameraSplineTest : public CameraTest {
protected:
    // As the play preparation sets a spline shot: start 1, end = points - 2, speed 10.
    CCameraShot& Ride(const Path& path, int32_t loop = 0) {
        CCameraShot& shot = Shot(kShotSpline, kTrackFollow);
        const int32_t count = static_cast<int32_t>(path.points.size());
        shot.SetPath(path.points.empty() ? nullptr : path.points.data(), count,
                     path.lengths.empty() ? nullptr : path.lengths.data(), 1, count - 2, 10.0f, loop);
        camera.SetCameraShot(&shot, true);
        return shot;
    }
};

TEST_F(CameraSplineTest, ThePathRunsFromItsStartToItsEndAndThenStaysStatic) {
    const Path path(6);
    CCameraShot& shot = Ride(path);
    std::vector<int32_t> segments;
    // A frame covers 2.5 units, a quarter of a segment. Segment 1 is seen at 0.25, 0.5 and 0.75,
    // segments 2 and 3 also at 0, and the twelfth frame reaches the end index 4. The limit of 20
    // frames stops the loop if the ride never ends.
    for (int frame = 0; frame < 20 && shot.m_movementStyle == kShotSpline; ++frame) {
        Update(0.25, true);
        if (shot.m_movementStyle == kShotSpline) segments.push_back(shot.m_pathCurrentIndex);
    }
    EXPECT_EQ(segments, (std::vector<int32_t>{1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}));
    EXPECT_EQ(shot.m_movementStyle, kShotStatic);
    EXPECT_EQ(shot.m_pathFinished, 1);
    // The last place on the path was three quarters through segment 3.
    ExpectNear(*camera.GetPosition(), CVector3(37.5f, 0.0f, 0.0f));
    Update(1.0, true);
    ExpectNear(*camera.GetPosition(), CVector3(37.5f, 0.0f, 0.0f));
}

TEST_F(CameraSplineTest, TheCameraRidesTheCurveBetweenTheSegmentsPoints) {
    const Path path(6);
    Ride(path);
    // Half a second at speed 10 is 5 units, the middle of the segment from x = 10 to 20.
    Update(0.5, true);
    ExpectNear(*camera.GetPosition(), CVector3(15.0f, 0.0f, 0.0f));
}

TEST_F(CameraSplineTest, AStaticTargetLooksAheadAlongTheWayTheCameraMoves) {
    const Path path(6);
    CCameraShot& shot = Ride(path);
    shot.SetLookAtTarget(kTrackStatic);
    // The update takes the camera from here to x = 15, and the expected target 20 lies the same 5
    // units further on.
    camera.SetPosition(CVector3(10.0f, 0.0f, 0.0f));
    Update(0.5, true);
    ExpectNear(*camera.GetTarget(), CVector3(20.0f, 0.0f, 0.0f));
}

TEST_F(CameraSplineTest, ALoopingPathStartsOver) {
    const Path path(6);
    CCameraShot& shot = Ride(path, 1);
    std::vector<int32_t> segments;
    // Each update of one second passes a whole segment: 1 to 2, 2 to 3, then the end index 4 sends
    // the ride back to the start index 1.
    for (int frame = 0; frame < 4; ++frame) {
        Update(1.0, true);
        segments.push_back(shot.m_pathCurrentIndex);
    }
    EXPECT_EQ(segments, (std::vector<int32_t>{2, 3, 1, 2}));
    EXPECT_EQ(shot.m_movementStyle, kShotSpline);
}

// Points held in vectors of their exact size: reading past them is caught by the
// address sanitizer, and otherwise the camera would move off the path.
TEST_F(CameraSplineTest, APathOfFewerThanFourPointsEndsWithoutBeingRead) {
    for (int points : {1, 2, 3}) {
        TestCamera own;
        const Path path(points);
        // Path gives a single point no lengths. One is supplied here so that the ride ends because
        // of the point count and not for want of lengths.
        const std::vector<float> lengths(static_cast<size_t>(points > 1 ? points - 1 : 1), 10.0f);
        CCameraShot& shot = *own.AddCameraShot(1);
        shot.SetMode(kShotSpline);
        shot.SetPath(path.points.data(), points, lengths.data(), 1, points - 2, 10.0f, 0);
        own.SetCameraShot(&shot, true);
        own.Update(0.25, &up, true);
        EXPECT_EQ(shot.m_movementStyle, kShotStatic) << points;
        EXPECT_EQ(shot.m_pathFinished, 1) << points;
        ExpectNear(*own.GetPosition(), CVector3(0.0f, 0.0f, 100.0f));
    }
}

TEST_F(CameraSplineTest, AStartBeforeTheSecondPointEndsThePath) {
    const Path path(6);
    CCameraShot& shot = Shot(kShotSpline, kTrackFollow);
    // Segment 0 has no point before it, which the curve needs as its first outer point. The end
    // index 4 is the usual points - 2, so only the start differs from a normal ride.
    shot.SetPath(path.points.data(), 6, path.lengths.data(), 0, 4, 10.0f, 0);
    camera.SetCameraShot(&shot, true);
    Update(0.25, true);
    EXPECT_EQ(shot.m_movementStyle, kShotStatic);
}

TEST_F(CameraSplineTest, ASegmentOfNoLengthIsPassedAtOnce) {
    Path path(6);
    path.points[2] = path.points[1];
    // Progress found by dividing by this length would not be finite, which is what the checks on
    // the components look for.
    path.lengths[1] = 0.0f;
    CCameraShot& shot = Ride(path);
    Update(0.25, true);
    EXPECT_EQ(shot.m_pathCurrentIndex, 2);
    // The frame stops at the start of segment 2: none of its 2.5 units is carried over.
    EXPECT_EQ(shot.m_pathProgress, 0.0f);
    ExpectNear(*camera.GetPosition(), path.points[2]);
    for (float component : {camera.GetPosition()->x, camera.GetPosition()->y, camera.GetPosition()->z}) {
        EXPECT_TRUE(std::isfinite(component));
    }
}

TEST_F(CameraSplineTest, WithoutSegmentLengthsTheFrameStopsAtOnce) {
    CCameraShot& shot = Shot(kShotSpline, kTrackFollow);
    camera.SetCameraShot(&shot, true);
    // Any value other than (0, 1, 0) will do, so that the check shows the update wrote the up
    // vector before it stopped.
    up = CVector3(1.0f, 1.0f, 1.0f);
    Update(0.25, true);
    ExpectNear(up, CVector3(0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(LookAtCalls().empty());
    EXPECT_EQ(shot.m_movementStyle, kShotSpline);
}

}  // namespace
