/*
 * Checks the global pointers that a camera update publishes and the frustum it takes from the
 * device. The pointers aim at the camera's own vectors, so a camera that goes away has to clear
 * them, but must leave those of another camera alone. SetUp resets the globals after the base
 * set-up, so each test starts with null pointers.
 */
#include "engine/engine_globals_reset.h"
#include "tests/engine/camera/camera_fixture.h"

namespace {

using namespace zovk::test;

class CameraVectorsTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        ResetEngineGlobals();
    }
};

TEST_F(CameraVectorsTest, AnUpdatePublishesTheCamerasVectors) {
    CCameraShot& shot = Shot(kShotStatic, kTrackStatic);
    shot.m_position = CVector3(1.0f, 2.0f, 3.0f);
    camera.SetCameraShot(&shot, false);
    EXPECT_EQ(g_pCameraPosition, nullptr);
    Update(0.1);
    EXPECT_EQ(g_pCameraPosition, camera.GetPosition());
    EXPECT_EQ(g_pCameraDirection, camera.GetDirection());
    EXPECT_EQ(g_pCameraTarget, camera.GetTarget());
    ASSERT_NE(g_pCameraLookVector, nullptr);
    // The look vector is the plain difference and is not scaled to length 1.
    ExpectNear(*g_pCameraLookVector, *camera.GetTarget() - *camera.GetPosition());
}

TEST_F(CameraVectorsTest, AGoneCameraTakesItsVectorsWithItAndLeavesOthers) {
    {
        TestCamera other;
        other.PublishVectors();
        EXPECT_EQ(g_pCameraTarget, other.GetTarget());
    }
    EXPECT_EQ(g_pCameraPosition, nullptr);
    EXPECT_EQ(g_pCameraDirection, nullptr);
    EXPECT_EQ(g_pCameraLookVector, nullptr);
    EXPECT_EQ(g_pCameraTarget, nullptr);
    camera.PublishVectors();
    { TestCamera passing; }
    EXPECT_EQ(g_pCameraPosition, camera.GetPosition());
}

TEST_F(CameraVectorsTest, TheFrustumComesFromTheDevicesViewAndProjection) {
    device->SetTransform(gfx::TransformState::Projection, gfx::MatrixPerspectiveFovLH(kPi / 2.0f, 1.0f, 1.0f, 100.0f));
    CCameraShot& shot = Shot(kShotStatic, kTrackStatic);
    shot.m_position = CVector3(0.0f, 0.0f, 0.0f);
    // Yaw pi/2 points the forward of the angles along +z.
    shot.SetAngles(CVector3(kPi / 2.0f, 0.0f, 0.0f));
    camera.SetCameraShot(&shot, false);
    Update(0.1);
    EXPECT_TRUE(camera.IsSphereVisible(*camera.GetTarget(), 1.0f));
    // This sphere lies 10 units behind the eye, and the next one 200 ahead, past the far plane at
    // 100. A radius of 1 brings neither into view.
    EXPECT_FALSE(camera.IsSphereVisible(*camera.GetPosition() - *camera.GetDirection() * 10.0f, 1.0f));
    EXPECT_FALSE(camera.IsSphereVisible(*camera.GetPosition() + *camera.GetDirection() * 200.0f, 1.0f));
}

TEST_F(CameraVectorsTest, WithoutADeviceTheFrustumStaysAsItWas) {
    framework::Shutdown();
    CCameraShot& shot = Shot(kShotStatic, kTrackStatic);
    camera.SetCameraShot(&shot, false);
    Update(0.1);
    // With no matrices to read, the frustum keeps its start state, which accepts even a point a
    // million units away on each axis.
    EXPECT_TRUE(camera.IsSphereVisible(CVector3(-1e6f, 1e6f, -1e6f), 0.0f));
    EXPECT_EQ(g_pCameraPosition, camera.GetPosition());
}

}  // namespace
