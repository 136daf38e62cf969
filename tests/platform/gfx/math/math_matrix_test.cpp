#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

#include "platform/gfx/math/math_matrix.h"
#include "platform/gfx/math/math_vector_transform.h"
#include "tests/platform/gfx/math/math_expectations.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kRoot3Half = 0.8660254f;

TEST(MathMatrix, YawPitchRollRollsThenPitchesThenYaws) {
    // yaw 90 degrees, pitch 30, roll 60: cy 0, sy 1, cp 0.866, sp 0.5, cr 0.5, sr 0.866.
    const gfx::Matrix m = gfx::MatrixRotationYawPitchRoll(kPi / 2, kPi / 6, kPi / 3);
    const float expected[4][4] = {
        {0.4330127f, 0.75f, -0.5f, 0},  // cr cy + sr sp sy, sr cp, -cr sy + sr sp cy
        {0.25f, 0.4330127f, kRoot3Half, 0},  // -sr cy + cr sp sy, cr cp, sr sy + cr sp cy
        {kRoot3Half, -0.5f, 0, 0},  // cp sy, -sp, cp cy
        {0, 0, 0, 1},
    };
    ExpectMatrixNear(m, expected);
    ExpectMatrixNear(m, gfx::MatrixMultiply(gfx::MatrixMultiply(gfx::MatrixRotationZ(kPi / 3),
                                                                gfx::MatrixRotationX(kPi / 6)),
                                            gfx::MatrixRotationY(kPi / 2)));
}

// The multiplied-out form must give the three matrices' product bit for bit, signed zeros and
// all, or directions and poses built from it drift from what they were.
TEST(MathMatrix, YawPitchRollIsTheProductOfItsThreeTurnsBitForBit) {
    const float kInf = std::numeric_limits<float>::infinity();
    const float cases[][3] = {
        {0, 0, 0},          {-0.0f, -0.0f, -0.0f}, {kPi / 2, 0, 0},    {0, -kPi / 2, 0},  {0, 0, kPi},
        {kPi, kPi, kPi},    {0.3f, -0.8f, 1.9f},   {-2.5f, 1.2f, -0.4f}, {1e-20f, -1e-20f, 0}, {123.4f, -987.6f, 3e6f},
        {kInf, 0, 0},       {0, std::nanf(""), 0},
    };
    for (const auto& [yaw, pitch, roll] : cases) {
        const gfx::Matrix expected = gfx::MatrixMultiply(
            gfx::MatrixMultiply(gfx::MatrixRotationZ(roll), gfx::MatrixRotationX(pitch)), gfx::MatrixRotationY(yaw));
        const gfx::Matrix m = gfx::MatrixRotationYawPitchRoll(yaw, pitch, roll);
        EXPECT_EQ(std::memcmp(&m, &expected, sizeof m), 0) << yaw << " " << pitch << " " << roll;
    }
}

TEST(MathMatrix, SingleAxisRotationsTurnRowVectorsLeftHanded) {
    // Looking down +z with y up, a positive yaw turns +z towards +x.
    ExpectVec3Near(gfx::Vec3TransformCoord({0, 0, 1}, gfx::MatrixRotationY(kPi / 2)), 1, 0, 0);
    ExpectVec3Near(gfx::Vec3TransformCoord({0, 1, 0}, gfx::MatrixRotationX(kPi / 2)), 0, 0, 1);
    ExpectVec3Near(gfx::Vec3TransformCoord({1, 0, 0}, gfx::MatrixRotationZ(kPi / 2)), 0, 1, 0);
    ExpectMatrixNear(gfx::MatrixRotationAxis({2, 0, 0}, 0.7f), gfx::MatrixRotationX(0.7f));
    ExpectMatrixNear(gfx::MatrixRotationAxis({0, 0, 3}, -1.1f), gfx::MatrixRotationZ(-1.1f));
    // A half turn about the diagonal of the xy plane swaps x and y.
    ExpectVec3Near(gfx::Vec3TransformCoord({1, 0, 0}, gfx::MatrixRotationAxis({1, 1, 0}, kPi)), 0, 1, 0);
}

TEST(MathMatrix, InverseUndoesAndSingularHasNone) {
    const gfx::Matrix translate = gfx::MatrixTranslation(1, -2, 3);
    const auto undo = gfx::MatrixInverse(translate);
    ASSERT_TRUE(undo.has_value());
    ExpectMatrixNear(*undo, gfx::MatrixTranslation(-1, 2, -3));

    const auto halves = gfx::MatrixInverse(gfx::MatrixScaling(2, 4, 8));
    ASSERT_TRUE(halves.has_value());
    ExpectMatrixNear(*halves, gfx::MatrixScaling(0.5f, 0.25f, 0.125f));

    const gfx::Matrix mixed = gfx::MatrixMultiply(
        gfx::MatrixMultiply(gfx::MatrixScaling(2, 3, 0.5f), gfx::MatrixRotationYawPitchRoll(0.3f, -0.8f, 1.9f)),
        gfx::MatrixMultiply(gfx::MatrixTranslation(4, 5, -6),
                            gfx::MatrixPerspectiveFovLH(kPi / 3, 1.5f, 0.5f, 200.0f)));
    const auto inverse = gfx::MatrixInverse(mixed);
    ASSERT_TRUE(inverse.has_value());
    ExpectMatrixNear(gfx::MatrixMultiply(mixed, *inverse), gfx::MatrixIdentity(), 1e-4f);
    ExpectMatrixNear(gfx::MatrixMultiply(*inverse, mixed), gfx::MatrixIdentity(), 1e-4f);

    EXPECT_FALSE(gfx::MatrixInverse(gfx::MatrixScaling(1, 0, 1)).has_value());
}

TEST(MathMatrix, TransposeSwapsRowsAndColumns) {
    gfx::Matrix m;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) m.m[r][c] = static_cast<float>(r * 4 + c);
    }
    const gfx::Matrix t = gfx::MatrixTranspose(m);
    EXPECT_EQ(t.m[0][3], 12.0f);
    EXPECT_EQ(t.m[3][0], 3.0f);
    EXPECT_EQ(t.m[2][1], 6.0f);
    EXPECT_EQ(t.m[1][1], 5.0f);
}

TEST(MathMatrix, MultiplyAppliesTheLeftMatrixFirst) {
    const gfx::Matrix scaleThenMove =
        gfx::MatrixMultiply(gfx::MatrixScaling(2, 2, 2), gfx::MatrixTranslation(1, 0, 0));
    const gfx::Matrix moveThenScale =
        gfx::MatrixMultiply(gfx::MatrixTranslation(1, 0, 0), gfx::MatrixScaling(2, 2, 2));
    ExpectVec3Near(gfx::Vec3TransformCoord({1, 1, 1}, scaleThenMove), 3, 2, 2);
    ExpectVec3Near(gfx::Vec3TransformCoord({1, 1, 1}, moveThenScale), 4, 2, 2);
}

TEST(MathMatrix, LookAtLHPutsTheTargetAheadOnPlusZ) {
    const gfx::Matrix behind = gfx::MatrixLookAtLH({0, 0, -5}, {0, 0, 0}, {0, 1, 0});
    ExpectMatrixNear(behind, gfx::MatrixTranslation(0, 0, 5));

    // From +x looking at the origin: world +z is on the right, world +y up.
    const gfx::Matrix side = gfx::MatrixLookAtLH({5, 0, 0}, {0, 0, 0}, {0, 1, 0});
    const float expected[4][4] = {{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 5, 1}};
    ExpectMatrixNear(side, expected);
    ExpectVec3Near(gfx::Vec3TransformCoord({0, 2, 1}, side), 1, 2, 5);
}

TEST(MathMatrix, PerspectiveFovLHMapsNearToZeroAndFarToOne) {
    // 90 degrees: cot(45) = 1, so x scales by 1 / aspect.
    const gfx::Matrix p = gfx::MatrixPerspectiveFovLH(kPi / 2, 2.0f, 1.0f, 101.0f);
    const float expected[4][4] = {{0.5f, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1.01f, 1}, {0, 0, -1.01f, 0}};
    ExpectMatrixNear(p, expected);
    EXPECT_NEAR(gfx::Vec3TransformCoord({0, 0, 1}, p).z, 0.0f, 1e-6f);
    EXPECT_NEAR(gfx::Vec3TransformCoord({0, 0, 101}, p).z, 1.0f, 1e-6f);
    // The edge of the view at depth 4: y = 4 maps to 1, x = 8 maps to 1.
    ExpectVec3Near(gfx::Vec3TransformCoord({8, 4, 4}, p), 1, 1, (1.01f * 4 - 1.01f) / 4);
}

TEST(MathMatrix, OrthoLHMapsTheBoxOntoClipSpace) {
    const gfx::Matrix o = gfx::MatrixOrthoLH(800, 600, 10, 110);
    ExpectVec3Near(gfx::Vec3TransformCoord({400, 300, 60}, o), 1, 1, 0.5f);
    ExpectVec3Near(gfx::Vec3TransformCoord({-400, 0, 10}, o), -1, 0, 0);
}

}  // namespace
