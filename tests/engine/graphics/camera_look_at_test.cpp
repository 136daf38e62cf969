/*
 * Tests that setting the look-at keeps the camera in globals and gives the device its view matrix,
 * and what remains of this without a device. The first test reads the view back from the device,
 * compares it with a matrix built directly from the same vectors, and then checks the angles.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/camera_look_at.h"
#include "engine/graphics/graphics_globals.h"
#include "platform/framework/device_creation.h"
#include "platform/framework/init.h"
#include "platform/gfx/device/device.h"
#include "tests/engine/graphics/graphics_fixture.h"

namespace {

using CameraLookAt = zovk::test::GraphicsFixture;

TEST_F(CameraLookAt, KeepsEyeTargetAndAnglesAndSetsTheDevicesView) {
    const CVector3 eye(0.0f, 10.0f, -10.0f);
    const CVector3 target(0.0f, 0.0f, 0.0f);
    ASSERT_TRUE(SetCameraLookAt(eye, target, CVector3(0.0f, 1.0f, 0.0f)));
    EXPECT_EQ(CameraEye.y, 10.0f);
    EXPECT_EQ(CameraTarget.z, 0.0f);
    gfx::Matrix view;
    framework::GetDevice()->GetTransform(gfx::TransformState::View, &view);
    const gfx::Matrix expected = gfx::MatrixLookAtLH(eye, target, gfx::Vec3{0.0f, 1.0f, 0.0f});
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) EXPECT_FLOAT_EQ(view.m[row][col], expected.m[row][col]);
    }
    // Looking down at 45 degrees along +z.
    const CVector3 angles = GetCameraLookAtAngles();
    EXPECT_NEAR(angles.x, 0.0f, 1e-5f);
    // The eye is 10 up and 10 back, so the tilt is atan(10 / 10) = pi/4. Only its size is checked
    // here, not its sign.
    EXPECT_NEAR(std::fabs(angles.y), 0.7853982f, 1e-5f);
    EXPECT_NEAR(angles.z, 0.0f, 1e-5f);
}

TEST_F(CameraLookAt, WithoutADeviceItLogsAndFails) {
    framework::Shutdown();
    EXPECT_FALSE(SetCameraLookAt(CVector3(1.0f, 2.0f, 3.0f), CVector3(0.0f, 0.0f, 0.0f), CVector3(0.0f, 1.0f, 0.0f)));
    EXPECT_EQ(SystemLog(), "Error: Error: No D3DDevice.\n");
    // A false result does not mean that nothing changed: the eye is stored even though no view
    // could be set.
    EXPECT_EQ(CameraEye.x, 1.0f) << "the camera is kept for the sprite and light code all the same";
}

}  // namespace
