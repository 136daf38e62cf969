#pragma once
// A camera driven as the game camera drives it (target and follow angles set before each
// update), over the framework's null device on SDL's offscreen driver, with the view
// setter recorded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/camera/camera_globals.h"
#include "platform/framework/device_creation.h"
#include "platform/framework/init.h"
#include "platform/os/crt_random.h"
#include "tests/engine/camera/camera_look_at_double.h"

namespace zovk::test {

class TestCamera : public CCamera {
public:
    using CCamera::AppendCameraShot;
    void SetTarget(const CVector3& target) { m_target = target; }
    void SetFollowAngles(const CVector3& angles) { m_followAngles = angles; }
};

inline void ExpectNear(const CVector3& actual, const CVector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void ExpectNear(const gfx::Matrix& actual, const gfx::Matrix& expected, float tolerance = 1e-5f) {
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_NEAR(actual.m[row][column], expected.m[row][column], tolerance) << row << "," << column;
        }
    }
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLookAt();
        os::SeedRandom(1);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ASSERT_EQ(framework::CreateDevice(0, true, 64, 64, {}, {}), os::S_OK);
        device = framework::GetDevice();
    }
    void TearDown() override { framework::Shutdown(); }

    gfx::Matrix DeviceTransform(gfx::TransformState state) const {
        gfx::Matrix matrix = gfx::MatrixIdentity();
        EXPECT_EQ(device->GetTransform(state, &matrix), os::S_OK);
        return matrix;
    }

    // A shot of the camera with the styles, made active where the camera stands.
    CCameraShot& Shot(int32_t movement, int32_t tracking, int32_t id = 1) {
        CCameraShot& shot = *camera.AddCameraShot(id);
        shot.SetMode(movement);
        shot.SetLookAtTarget(tracking);
        return shot;
    }

    void Update(double frameTime, bool snap = false) { camera.Update(frameTime, &up, snap); }

    gfx::Device* device = nullptr;
    TestCamera camera;
    CVector3 up{0.0f, 0.0f, 0.0f};
};

}  // namespace zovk::test
