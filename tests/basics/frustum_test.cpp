#include "basics/frustum.h"

#include "tests/engine/camera/camera_fixture.h"

namespace {

TEST(Frustum, ASphereJustTouchingAPlaneFromOutsideIsVisible) {
    Frustum frustum{};
    frustum[0] = {1.0f, 0.0f, 0.0f, 0.0f};    // x >= 0
    frustum[5] = {0.0f, 0.0f, -1.0f, 10.0f};  // z <= 10
    EXPECT_TRUE(IsSphereInFrustum(frustum, CVector3(-2.0f, 0.0f, 0.0f), 2.0f));
    EXPECT_FALSE(IsSphereInFrustum(frustum, CVector3(-3.0f, 0.0f, 0.0f), 2.0f));
    EXPECT_TRUE(IsSphereInFrustum(frustum, CVector3(0.0f, 0.0f, 12.0f), 2.0f));
    EXPECT_FALSE(IsSphereInFrustum(frustum, CVector3(0.0f, 0.0f, 13.0f), 2.0f));
}

TEST(Frustum, PlanesComeFromTheColumnsOfViewTimesProjection) {
    // Each column chosen so that its sums give planes easy to read.
    gfx::Matrix m{};
    m.m[0][0] = 1.0f;  // column 1: x
    m.m[1][1] = 1.0f;  // column 2: y
    m.m[2][2] = 2.0f;  // column 3: 2z
    m.m[3][3] = 4.0f;  // column 4: w = 4
    const Frustum frustum = FrustumFromViewProjection(m);
    const FrustumPlane expected[] = {
        {1.0f, 0.0f, 0.0f, 4.0f},   // left:   x + 4 >= 0
        {-1.0f, 0.0f, 0.0f, 4.0f},  // right:  4 - x >= 0
        {0.0f, -1.0f, 0.0f, 4.0f},  // top:    4 - y >= 0
        {0.0f, 1.0f, 0.0f, 4.0f},   // bottom: y + 4 >= 0
        {0.0f, 0.0f, 1.0f, 0.0f},   // near:   2z >= 0, normalised
        {0.0f, 0.0f, -1.0f, 2.0f},  // far:    4 - 2z >= 0, normalised
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(frustum[i].a, expected[i].a) << i;
        EXPECT_FLOAT_EQ(frustum[i].b, expected[i].b) << i;
        EXPECT_FLOAT_EQ(frustum[i].c, expected[i].c) << i;
        EXPECT_FLOAT_EQ(frustum[i].d, expected[i].d) << i;
    }
}

TEST(Frustum, APlaneWithoutANormalStaysEmptyAndHidesNothing) {
    const Frustum frustum = FrustumFromViewProjection(gfx::Matrix{});
    for (const FrustumPlane& plane : frustum) EXPECT_EQ(plane.d, 0.0f);
    EXPECT_TRUE(IsSphereInFrustum(frustum, CVector3(1e6f, -1e6f, 3.0f), 0.0f));
}

}  // namespace
