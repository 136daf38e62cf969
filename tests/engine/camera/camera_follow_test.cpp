/*
 * Drives CCamera::Update frame by frame and checks what it makes of the active shot: position,
 * target, up vector, direction and field of view, and then what reaches the device and the view
 * setter. Activating a shot already places the camera, so tests that look at movement change the
 * shot or the camera afterwards. Passing snap as true skips the easing, which separates the place
 * a shot wants from the way there.
 */
#include <cmath>

#include "platform/gfx/math/math_vector_transform.h"
#include "tests/engine/camera/camera_fixture.h"

namespace {

using namespace zovk::test;

class CameraFollowTest : public CameraTest {};

TEST_F(CameraFollowTest, TheCameraEasesTowardsWhereTheShotWantsIt) {
    // Rate 5: a camera 10 units away moves 10 x 5 x dt towards the wanted place.
    const double dt = 1.0 / 60.0;
    for (int32_t style : {kShotVelocity, kShotFollow, 3, kShotLastFollow}) {
        // A new camera for each style keeps one style's position and shot from leaking into the
        // next.
        TestCamera own;
        CCameraShot& shot = *own.AddCameraShot(1);
        shot.SetMode(style);
        shot.SetLookAtTarget(kTrackFollow);
        shot.SetDistance(30.0f);
        own.SetTarget(CVector3(0.0f, 0.0f, 0.0f));
        own.SetCameraShot(&shot, false);
        // A velocity shot wants the camera at its own position, while the other styles work the
        // place out from target and distance, which activation has just done.
        const CVector3 wanted = style == kShotVelocity ? shot.m_position : *own.GetPosition();
        shot.m_position = wanted;
        own.SetPosition(wanted + CVector3(0.0f, 10.0f, 0.0f));
        own.Update(dt, &up, false);
        // With dt at 1/60 the step is 10 x 5 / 60 = 0.833, leaving the camera 9.167 units away.
        EXPECT_NEAR(own.GetPosition()->y, 10.0f - 10.0f * 5.0f * dt, 1e-4f) << style;
        own.Update(dt, &up, true);
        ExpectNear(*own.GetPosition(), wanted);
    }
}

TEST_F(CameraFollowTest, AStaticShotNeverMovesTheCameraInAnUpdate) {
    CCameraShot& shot = Shot(kShotStatic, kTrackStatic);
    shot.m_position = CVector3(5.0f, 5.0f, 5.0f);
    camera.SetCameraShot(&shot, false);
    // Moving the shot after activation gives the camera somewhere to go, so standing still is a
    // real result even with snap set.
    shot.m_position = CVector3(80.0f, 0.0f, 0.0f);
    camera.SetPosition(CVector3(1.0f, 2.0f, 3.0f));
    for (bool snap : {false, true}) {
        Update(0.5, snap);
        ExpectNear(*camera.GetPosition(), CVector3(1.0f, 2.0f, 3.0f));
    }
}

TEST_F(CameraFollowTest, AVelocityShotDriftsItsOwnPosition) {
    CCameraShot& shot = Shot(kShotVelocity, kTrackStatic);
    shot.m_velocity = CVector3(2.0f, 0.0f, -4.0f);
    camera.SetCameraShot(&shot, false);
    // Two half-second steps add (1, 0, -2) each. Snapping keeps the camera on the shot, so its
    // position can be compared without easing.
    Update(0.5, true);
    Update(0.5, true);
    ExpectNear(shot.m_position, CVector3(2.0f, 0.0f, -4.0f));
    ExpectNear(*camera.GetPosition(), CVector3(2.0f, 0.0f, -4.0f));
}

TEST_F(CameraFollowTest, AFollowedTargetTakesTheShotsOffset) {
    CCameraShot& shot = Shot(kShotFollow, kTrackFollow);
    shot.m_targetOffset = CVector3(0.0f, 3.0f, 0.0f);
    camera.SetCameraShot(&shot, false);
    // The target is set after activation and before the update, so the offset seen below was added
    // by the update.
    camera.SetTarget(CVector3(7.0f, 0.0f, 0.0f));
    Update(0.1);
    ExpectNear(*camera.GetTarget(), CVector3(7.0f, 3.0f, 0.0f));
    ExpectNear(LookAtCalls().back().target, CVector3(7.0f, 3.0f, 0.0f));
}

TEST_F(CameraFollowTest, AFixedDirectionLooksTwoHundredUnitsAlongTheShotsRotation) {
    CCameraShot& shot = Shot(kShotStatic, kTrackFixedDirection);
    shot.m_position = CVector3(0.0f, 10.0f, 0.0f);
    shot.SetAngles(CVector3(0.7f, 0.2f, 0.0f));
    camera.SetCameraShot(&shot, false);
    Update(0.1);
    // No distance is set on the shot, and the reach of 200 does not depend on one.
    ExpectNear(*camera.GetTarget(), shot.m_position + shot.m_rotation.ForwardFromAngles() * 200.0f);
}

TEST_F(CameraFollowTest, TheUpVectorFollowsTheShotsRollAlone) {
    CCameraShot& shot = Shot(kShotStatic, kTrackStatic);
    shot.SetAngles(CVector3(1.0f, 0.5f, 0.3f));
    camera.SetCameraShot(&shot, false);
    Update(0.1);
    // Yaw and pitch are left out on purpose: the expected vector is the world's up turned about z
    // by the roll alone.
    const gfx::Vec3 rolled = gfx::Vec3TransformNormal({0.0f, 1.0f, 0.0f}, gfx::MatrixRotationZ(0.3f));
    ExpectNear(up, rolled);
    EXPECT_FLOAT_EQ(camera.GetViewAngles().z, 0.3f);
}

TEST_F(CameraFollowTest, WithoutAShotTheUpIsTheWorldsAndNothingElseHappens) {
    const gfx::Matrix marker = gfx::MatrixTranslation(1.0f, 2.0f, 3.0f);
    device->SetTransform(gfx::TransformState::View, marker);
    // An unlikely value shows that the update really writes the up vector when no shot is active.
    up = CVector3(5.0f, 5.0f, 5.0f);
    Update(0.1);
    ExpectNear(up, CVector3(0.0f, 1.0f, 0.0f));
    ExpectNear(DeviceTransform(gfx::TransformState::View), marker);
    EXPECT_TRUE(LookAtCalls().empty());
}

TEST_F(CameraFollowTest, DirectionAndFieldOfViewFollowTheFrame) {
    CCameraShot& shot = Shot(kShotStatic, kTrackStatic);
    shot.m_position = CVector3(0.0f, 0.0f, -10.0f);
    shot.SetAngles(CVector3(0.0f, 0.0f, 0.0f));
    camera.SetCameraShot(&shot, false);
    // Set after activation, because activation would take the shot's field of view over at once
    // and leave nothing to ease.
    shot.SetFieldOfView(1.5f);
    const float before = camera.GetFieldOfView();
    Update(0.1);
    // In 0.1 seconds half the gap is closed, which agrees with the position's rate: 5 x 0.1 = 0.5.
    EXPECT_NEAR(camera.GetFieldOfView(), before + (1.5f - before) * 0.5f, 1e-5f);
    CVector3 expected;
    ExpectNear(*camera.GetDirection(), *camera.CalculateDirection(&expected));
    EXPECT_NEAR(camera.GetDirection()->Length(), 1.0f, 1e-5f);
}

TEST_F(CameraFollowTest, TheDeviceGetsTheCamerasViewAndTheViewSetterItsPlace) {
    CCameraShot& shot = Shot(kShotStatic, kTrackStatic);
    shot.m_position = CVector3(3.0f, 4.0f, 5.0f);
    camera.SetCameraShot(&shot, false);
    Update(0.1);
    ExpectNear(DeviceTransform(gfx::TransformState::View), camera.GetViewMatrix());
    // A single call shows that activating the shot does not reach the view setter; the update
    // does.
    ASSERT_EQ(LookAtCalls().size(), 1u);
    ExpectNear(LookAtCalls()[0].eye, CVector3(3.0f, 4.0f, 5.0f));
    ExpectNear(LookAtCalls()[0].target, *camera.GetTarget());
    const std::optional<gfx::Matrix> inverse = gfx::MatrixInverse(camera.GetViewMatrix());
    ASSERT_TRUE(inverse.has_value());
    ExpectNear(camera.GetCameraMatrix(), *inverse);
}

}  // namespace
