/*
 * Checks where SetCameraShot puts the camera at the moment a shot becomes active, mostly before
 * any update has run. The target and follow angles must therefore be set first, since the
 * placement reads them at once. Depending on the shot's styles, the position comes from the shot
 * itself or is measured back from the target.
 */
#include "tests/engine/camera/camera_fixture.h"

namespace {

using namespace zovk::test;

class CameraPlacementTest : public CameraTest {};

TEST_F(CameraPlacementTest, AStaticShotPutsTheCameraAtItsPositionLookingAlongItsRotation) {
    CCameraShot& shot = Shot(kShotStatic, kTrackStatic);
    shot.m_position = CVector3(1.0f, 2.0f, 3.0f);
    shot.SetAngles(CVector3(0.5f, 0.25f, 0.0f));
    shot.SetDistance(40.0f);
    shot.SetFieldOfView(1.0f);
    shot.m_targetOffset = CVector3(0.0f, 5.0f, 0.0f);
    camera.SetCameraShot(&shot, false);
    ExpectNear(*camera.GetPosition(), shot.m_position);
    // The target lies 40 units along the rotation from the shot's position, and the offset is then
    // added in world axes, not turned with the shot.
    const CVector3 expected = shot.m_position + shot.m_rotation.ForwardFromAngles() * 40.0f + shot.m_targetOffset;
    ExpectNear(*camera.GetTarget(), expected);
    EXPECT_FLOAT_EQ(camera.GetFieldOfView(), 1.0f);
    ExpectNear(camera.GetViewMatrix(), gfx::MatrixLookAtLH(shot.m_position, expected, gfx::Vec3{0.0f, 1.0f, 0.0f}));
}

TEST_F(CameraPlacementTest, AFollowShotStandsItsDistanceBackFromTheTarget) {
    CCameraShot& shot = Shot(kShotFollow, kTrackFollow);
    shot.SetAngles(CVector3(1.0f, 0.3f, 0.0f));
    shot.SetDistance(25.0f);
    camera.SetTarget(CVector3(10.0f, 0.0f, -4.0f));
    camera.SetCameraShot(&shot, false);
    ExpectNear(*camera.GetTarget(), CVector3(10.0f, 0.0f, -4.0f));
    ExpectNear(*camera.GetPosition(), CVector3(10.0f, 0.0f, -4.0f) - shot.m_rotation.ForwardFromAngles() * 25.0f);
}

TEST_F(CameraPlacementTest, ARotatingShotTurnsByTheFollowAngles) {
    CCameraShot& shot = Shot(kShotRotate, kTrackFollow);
    shot.SetAngles(CVector3(0.5f, 0.0f, 0.0f));
    shot.SetDistance(10.0f);
    camera.SetTarget(CVector3(0.0f, 0.0f, 0.0f));
    // The follow yaw of 1.0 is added to the shot's own 0.5, giving the 1.5 used below.
    camera.SetFollowAngles(CVector3(1.0f, 0.0f, 0.0f));
    camera.SetCameraShot(&shot, false);
    ExpectNear(*camera.GetPosition(),
               CVector3(0.0f, 0.0f, 0.0f) - CVector3(1.5f, 0.0f, 0.0f).ForwardFromAngles() * 10.0f);
}

TEST_F(CameraPlacementTest, KeepingThePlaceStillObeysTheShotAndStopsTheShake) {
    CCameraShot& shot = Shot(kShotStatic, kTrackStatic);
    shot.m_position = CVector3(50.0f, 50.0f, 50.0f);
    shot.SetFieldOfView(0.1f);
    // The shake would last 2 seconds, far beyond the 0.1 second update below, so a level up vector
    // there proves that activation ended it.
    camera.StartShake(3.0f, 2.0f, true);
    camera.SetCameraShot(&shot, true);
    EXPECT_EQ(camera.GetActiveShot(), &shot);
    // This is where a new camera stands; with true as second argument the shot's position and
    // field of view are not taken over.
    ExpectNear(*camera.GetPosition(), CVector3(0.0f, 0.0f, 100.0f));
    EXPECT_FLOAT_EQ(camera.GetFieldOfView(), kPi / 4.0f);
    Update(0.1);
    // Unshaken, the view setter gets the world's up.
    ExpectNear(LookAtCalls().back().up, CVector3(0.0f, 1.0f, 0.0f));
}

}  // namespace
