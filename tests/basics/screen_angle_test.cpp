#include <gtest/gtest.h>

#include <numbers>

#include "basics/screen_angle.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// An orthographic camera looking down +z: world x is screen x, world y is screen -y.
struct Screen {
    gfx::Viewport viewport{0, 0, 800, 600, 0.0f, 1.0f};
    gfx::Matrix world = gfx::MatrixIdentity();
    gfx::Matrix view = gfx::MatrixIdentity();
    gfx::Matrix projection = gfx::MatrixOrthoLH(800, 600, 0, 10);

    float Angle(const CVector3& start, const CVector3& end) const {
        return GetScreenAngle(start, end, viewport, world, view, projection);
    }
};

TEST(GetScreenAngle, IsMinusAtan2OfTheScreenDirection) {
    const Screen s;
    const CVector3 start(0, 0, 5);
    EXPECT_NEAR(s.Angle(start, {0, -10, 5}), 0.0f, 1e-6f);  // down the screen
    EXPECT_NEAR(s.Angle(start, {10, 0, 5}), -kPi / 2, 1e-6f);
    EXPECT_NEAR(s.Angle(start, {-10, 0, 5}), kPi / 2, 1e-6f);
    EXPECT_NEAR(std::abs(s.Angle(start, {0, 10, 5})), kPi, 1e-6f);
    EXPECT_NEAR(s.Angle(start, {10, -10, 5}), -kPi / 4, 1e-6f);
}

TEST(GetScreenAngle, FollowsTheTransformsAndIgnoresDepthForTheHeading) {
    Screen s;
    s.world = gfx::MatrixRotationZ(kPi / 2);  // world +x turns to +y, which is up the screen
    EXPECT_NEAR(std::abs(s.Angle({0, 0, 1}, {10, 0, 1})), kPi, 1e-5f);
    s.world = gfx::MatrixIdentity();
    EXPECT_NEAR(s.Angle({0, 0, 1}, {10, -10, 9}), -kPi / 4, 1e-6f);
}

}  // namespace
