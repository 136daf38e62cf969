/*
 * Checks how points and directions go through a matrix, and the path from world space to the
 * screen and back. Projecting applies world, view and projection, divides by w and maps onto the
 * viewport; unprojecting must undo all of it.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "platform/gfx/math/math_vector_transform.h"
#include "tests/platform/gfx/math/math_expectations.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

TEST(MathVectorTransform, PointCoordAndNormalDifferInWAndTranslation) {
    // With a 90 degree view and aspect 1, x and y pass unchanged, w takes the view depth, and z
    // becomes 1.01 z - 1.01 from far / (far - near) = 101 / 100.
    const gfx::Matrix p = gfx::MatrixPerspectiveFovLH(kPi / 2, 1.0f, 1.0f, 101.0f);
    const gfx::Vec4 h = gfx::Vec3Transform({1, 2, 3}, p);
    EXPECT_NEAR(h.x, 1.0f, 1e-6f);
    EXPECT_NEAR(h.y, 2.0f, 1e-6f);
    EXPECT_NEAR(h.z, 1.01f * 3 - 1.01f, 1e-5f);
    EXPECT_NEAR(h.w, 3.0f, 1e-6f);
    ExpectVec3Near(gfx::Vec3TransformCoord({1, 2, 3}, p), 1.0f / 3, 2.0f / 3, (1.01f * 3 - 1.01f) / 3);

    const gfx::Matrix moved = gfx::MatrixMultiply(gfx::MatrixRotationZ(kPi / 2), gfx::MatrixTranslation(10, 20, 30));
    // A direction takes the turn but not the move; the point below takes both: (0, 1, 0) + (10,
    // 20, 30).
    ExpectVec3Near(gfx::Vec3TransformNormal({1, 0, 0}, moved), 0, 1, 0);
    ExpectVec3Near(gfx::Vec3TransformCoord({1, 0, 0}, moved), 10, 21, 30);
}

struct Scene {
    gfx::Viewport viewport{10, 20, 800, 600, 0.0f, 1.0f};
    gfx::Matrix world = gfx::MatrixTranslation(0, 0, 0);
    // The eye is 2 back from the origin, so world z = 0 lies at view depth 2.
    gfx::Matrix view = gfx::MatrixLookAtLH({0, 0, -2}, {0, 0, 0}, {0, 1, 0});
    gfx::Matrix projection = gfx::MatrixPerspectiveFovLH(kPi / 2, 4.0f / 3.0f, 1.0f, 101.0f);
};

TEST(MathVectorTransform, ProjectMapsClipSpaceOntoTheViewportYDown) {
    const Scene s;
    // View space (1, 0.5, 2): clip x = 1 * 0.75 / 2, y = 0.5 / 2, depth (1.01 * 2 - 1.01) / 2.
    const gfx::Vec3 screen = gfx::Vec3Project({1, 0.5f, 0}, s.viewport, s.world, s.view, s.projection);
    // Clip x 0.375 gives 10 + 1.375 * 400 = 560; clip y 0.25 points up, so 20 + (1 - 0.25) * 300 =
    // 245.
    ExpectVec3Near(screen, 10 + 1.375f * 400, 20 + 0.75f * 300, 0.505f, 1e-3f);
    // A point on the view axis lands mid-viewport at any depth in front of the eye.
    const gfx::Vec3 centre = gfx::Vec3Project({0, 0, 7}, s.viewport, s.world, s.view, s.projection);
    EXPECT_NEAR(centre.x, 410.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 320.0f, 1e-3f);

    gfx::Viewport depthRange = s.viewport;
    depthRange.minZ = 0.5f;
    depthRange.maxZ = 0.75f;
    EXPECT_NEAR(gfx::Vec3Project({1, 0.5f, 0}, depthRange, s.world, s.view, s.projection).z, 0.5f + 0.505f * 0.25f,
                1e-5f);
}

TEST(MathVectorTransform, UnprojectReturnsTheProjectedPoint) {
    Scene s;
    s.world = gfx::MatrixMultiply(gfx::MatrixRotationYawPitchRoll(0.4f, 0.2f, -0.3f), gfx::MatrixTranslation(1, 2, 3));
    s.view = gfx::MatrixLookAtLH({3, 4, -10}, {0, 1, 2}, {0, 1, 0});
    for (const gfx::Vec3& point : {gfx::Vec3{0, 0, 0}, gfx::Vec3{-2, 1.5f, 4}, gfx::Vec3{5, -3, 20}}) {
        const gfx::Vec3 screen = gfx::Vec3Project(point, s.viewport, s.world, s.view, s.projection);
        const auto back = gfx::Vec3Unproject(screen, s.viewport, s.world, s.view, s.projection);
        ASSERT_TRUE(back.has_value());
        ExpectVec3Near(*back, point.x, point.y, point.z, 1e-3f);
    }
    // A world matrix that flattens everything to a point cannot be inverted, so there is no
    // answer.
    EXPECT_FALSE(gfx::Vec3Unproject({1, 1, 0.5f}, s.viewport, gfx::MatrixScaling(0, 0, 0), s.view, s.projection));
}

}  // namespace
