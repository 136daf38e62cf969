/*
 * Tests two pieces of camera math: reading yaw and pitch back from a view matrix, and the
 * Catmull-Rom curve through four points. The view tests build each matrix from an eye and a
 * target, so the expected angles follow from the looking direction alone.
 */
#include "engine/camera/camera_view.h"

#include <cmath>

#include "basics/catmull_rom.h"
#include "tests/engine/camera/camera_fixture.h"

namespace {

using zovk::test::ExpectNear;

TEST(CameraView, YawAndPitchAreThoseOfTheLookingDirection) {
    const struct {
        gfx::Vec3 at;
        // Yaw turns from +z towards +x, and pitch is positive when looking down: a target at (0,
        // -5, 5) gives pi/4.
        float yaw, pitch;
    } cases[] = {
        {{0.0f, 0.0f, 5.0f}, 0.0f, 0.0f},
        {{5.0f, 0.0f, 0.0f}, kPi / 2.0f, 0.0f},
        {{0.0f, 0.0f, -5.0f}, kPi, 0.0f},
        {{0.0f, -5.0f, 5.0f}, 0.0f, kPi / 4.0f},
        {{-3.0f, 3.0f, 0.0f}, -kPi / 2.0f, -kPi / 4.0f},
    };
    for (const auto& c : cases) {
        // No angle in the table is near 9, so an output left unwritten fails the checks.
        float yaw = 9.0f;
        float pitch = 9.0f;
        ASSERT_TRUE(YawPitchOfView(gfx::MatrixLookAtLH({0.0f, 0.0f, 0.0f}, c.at, {0.0f, 1.0f, 0.0f}), &yaw, &pitch));
        EXPECT_NEAR(std::fabs(yaw), std::fabs(c.yaw), 1e-5f) << c.at.x << " " << c.at.y << " " << c.at.z;
        // Looking straight back, pi and -pi are the same yaw, so the sign is checked only in the
        // other cases.
        if (std::fabs(c.yaw) < kPi - 1e-3f) {
            EXPECT_NEAR(yaw, c.yaw, 1e-5f);
        }
        EXPECT_NEAR(pitch, c.pitch, 1e-5f);
    }
}

TEST(CameraView, AnEyeOnItsTargetLeavesTheAngles) {
    float yaw = 0.5f;
    float pitch = 0.25f;
    EXPECT_FALSE(
        YawPitchOfView(gfx::MatrixLookAtLH({1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 0.0f}), &yaw, &pitch));
    EXPECT_EQ(yaw, 0.5f);
    EXPECT_EQ(pitch, 0.25f);
}

TEST(CatmullRom, TheCurveRunsFromTheSecondPointToTheThird) {
    const CVector3 p0(0.0f, 0.0f, 0.0f), p1(1.0f, 2.0f, 0.0f), p2(3.0f, 2.0f, 1.0f), p3(4.0f, 0.0f, 5.0f);
    ExpectNear(InterpolateCatmullRom(p0, p1, p2, p3, 0.0f), p1);
    ExpectNear(InterpolateCatmullRom(p0, p1, p2, p3, 1.0f), p2);
    // Halfway: the mean of the inner points, pulled by the outer ones.
    const CVector3 half = InterpolateCatmullRom(p0, p1, p2, p3, 0.5f);
    // At 0.5 the weights are -1/16, 9/16, 9/16 and -1/16: y is (9 * 2 + 9 * 2) / 16 = 2.25 and z
    // is (9 * 1 - 5) / 16 = 0.25.
    ExpectNear(half, CVector3(2.0f, 2.25f, 0.25f));
}

TEST(CatmullRom, EvenlySpacedPointsOnALineGiveAnEvenPace) {
    const CVector3 p0(-10.0f, 0.0f, 0.0f), p1(0.0f, 0.0f, 0.0f), p2(10.0f, 0.0f, 0.0f), p3(20.0f, 0.0f, 0.0f);
    for (float s : {0.1f, 0.25f, 0.6f, 0.9f}) {
        ExpectNear(InterpolateCatmullRom(p0, p1, p2, p3, s), CVector3(10.0f * s, 0.0f, 0.0f));
    }
}

}  // namespace
