#include <gtest/gtest.h>

#include "basics/angles.h"

namespace {

struct WrapCase {
    float angle;
    float wrapped;
};

TEST(WrapAngle, BringsValuesIntoOneTurn) {
    const WrapCase cases[] = {
        {7.0f, 0.7168145f},    // 7 - 2 pi
        {-0.5f, 5.7831855f},   // 2 pi - 0.5
        {13.0f, 0.4336290f},   // 13 - 4 pi
        {-7.0f, 5.5663710f},   // the remainder keeps the sign, then one turn is added
        {0.0f, 0.0f},
        {kTwoPi, 0.0f},
        {3.0f, 3.0f},
    };
    for (const WrapCase& c : cases) EXPECT_NEAR(WrapAngle(c.angle), c.wrapped, 2e-6f) << c.angle;
}

TEST(WrapAngle, AHairBelowZeroBecomesExactlyTwoPi) {
    EXPECT_EQ(WrapAngle(-0.0000001f), kTwoPi);
    EXPECT_EQ(kTwoPi, 6.2831855f);
    EXPECT_EQ(kPi + kPi, kTwoPi);
}

TEST(AngleDifference, TakesTheShortWayRound) {
    EXPECT_NEAR(AngleDifference(0.1f, 6.2f), 0.1831855f, 1e-6f);
    EXPECT_NEAR(AngleDifference(6.2f, 0.1f), -0.1831855f, 1e-6f);
    EXPECT_NEAR(AngleDifference(1.0f, 0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(AngleDifference(-3.0f, 3.0f), 0.2831855f, 1e-6f);
    // Only one turn is taken off: a difference of three turns stays above pi.
    EXPECT_NEAR(AngleDifference(20.0f, 0.0f), 20.0f - kTwoPi, 1e-5f);
}

gfx::Matrix WithElements(std::initializer_list<std::pair<int, float>> elements) {
    gfx::Matrix m = gfx::MatrixIdentity();
    for (const auto& [ij, value] : elements) m.m[ij / 10 - 1][ij % 10 - 1] = value;
    return m;
}

TEST(MatrixToYawPitchRoll, ReadsTheAnglesFromTheMatrixElements) {
    float yaw = 9, pitch = 9, roll = 9;
    MatrixToYawPitchRoll(gfx::MatrixRotationY(0.4f), &yaw, &pitch, &roll);
    EXPECT_NEAR(yaw, 0.4f, 1e-6f);
    EXPECT_NEAR(pitch, 0.0f, 1e-6f);
    EXPECT_NEAR(roll, 0.0f, 1e-6f);

    MatrixToYawPitchRoll(gfx::MatrixRotationZ(0.2f), &yaw, &pitch, &roll);
    EXPECT_NEAR(yaw, 0.0f, 1e-6f);
    EXPECT_NEAR(pitch, 0.0f, 1e-6f);
    EXPECT_NEAR(roll, 0.2f, 1e-6f);

    // s = -M23 = -sin(0.3) for a rotation matrix; a view matrix (its transpose) gives +0.3.
    MatrixToYawPitchRoll(gfx::MatrixRotationX(0.3f), &yaw, &pitch, &roll);
    EXPECT_NEAR(pitch, -0.3f, 1e-6f);
    MatrixToYawPitchRoll(gfx::MatrixTranspose(gfx::MatrixRotationX(0.3f)), &yaw, &pitch, &roll);
    EXPECT_NEAR(pitch, 0.3f, 1e-6f);

    // M31 = 1, M33 = 1: yaw atan2(1, 1); M12 = -1, M22 = 1: roll atan2(-1, 1); M23 = -0.5: pitch asin(0.5).
    MatrixToYawPitchRoll(WithElements({{31, 1.0f}, {33, 1.0f}, {12, -1.0f}, {22, 1.0f}, {23, -0.5f}}), &yaw, &pitch,
                         &roll);
    EXPECT_NEAR(yaw, 0.7853982f, 1e-6f);
    EXPECT_NEAR(pitch, 0.5235988f, 1e-6f);
    EXPECT_NEAR(roll, -0.7853982f, 1e-6f);
}

TEST(MatrixToYawPitchRoll, PitchAtAQuarterTurnPutsTheTurnIntoYaw) {
    float yaw = 9, pitch = 9, roll = 9;
    // M23 = -1: s = 1; yaw from atan2(-M13, M11) = atan2(0.5, 0.5).
    MatrixToYawPitchRoll(WithElements({{23, -1.0f}, {13, -0.5f}, {11, 0.5f}, {12, 0.7f}, {22, 0.1f}}), &yaw, &pitch,
                         &roll);
    EXPECT_NEAR(pitch, 1.5707964f, 1e-6f);
    EXPECT_NEAR(yaw, 0.7853982f, 1e-6f);
    EXPECT_EQ(roll, 0.0f);

    // Just inside the limit the pitch is s times a quarter turn, not asin(s) (which is -1.5676).
    MatrixToYawPitchRoll(WithElements({{23, 0.999995f}}), &yaw, &pitch, &roll);
    EXPECT_NEAR(pitch, -1.5707886f, 1e-6f);

    // At exactly 0.99999 the ordinary branch runs.
    MatrixToYawPitchRoll(WithElements({{23, -0.99999f}, {12, 1.0f}}), &yaw, &pitch, &roll);
    EXPECT_NEAR(pitch, 1.5663212f, 2e-6f);
    EXPECT_NEAR(roll, 0.7853982f, 1e-6f);
}

}  // namespace
