/*
 * Checks CVector3 both as a plain vector and as a set of angles, with yaw in x, pitch in y and
 * roll in z. The angle operations wrap each component into 0 up to but not including a full turn.
 * The last two tests link angles with directions, and their expected values fix the axis
 * conventions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "basics/angles.h"
#include "basics/vector2.h"
#include "basics/vector3.h"
#include "tests/platform/gfx/math/math_expectations.h"

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kRoot3Half = 0.8660254f;

TEST(CVector3, ArithmeticReturnsNewVectorsAndInPlaceChangesSelf) {
    const CVector3 v(1, 2, 3);
    const CVector3 w(0.5f, -1, 4);
    ExpectVec3Near(v * 2.0f, 2, 4, 6);
    ExpectVec3Near(v + w, 1.5f, 1, 7);
    ExpectVec3Near(v - w, 0.5f, 3, -1);
    ExpectVec3Near(v.Get(), 1, 2, 3);

    CVector3 u = v;
    CVector3& same = (u += w);
    EXPECT_EQ(&same, &u);
    ExpectVec3Near(u, 1.5f, 1, 7);
    u -= w;
    ExpectVec3Near(u, 1, 2, 3);

    const CVector3 negated = -CVector3(0, 1, -2);
    // A comparison by value cannot tell 0 from -0, hence the look at the sign bit; computing 0 - x
    // would give +0 here.
    EXPECT_TRUE(std::signbit(negated.x));  // 0 becomes -0
    ExpectVec3Near(negated, 0, -1, 2);
}

TEST(CVector3, AngleOperationsWrapEveryComponent) {
    ExpectVec3Near(CVector3(1, 2, 3).ScaleAngles(3), 3, 6, 9 - kTwoPi);
    // 0.5 - 1 = -0.5 is below zero, so a full turn is added, giving about 5.783.
    ExpectVec3Near(CVector3(0.5f, 6, 1).SubtractAngles({1, 0, 1}), kTwoPi - 0.5f, 6, 0);
    ExpectVec3Near(CVector3(6, 0.5f, 1).AddAngles({1, 0.25f, -2}), 7 - kTwoPi, 0.75f, kTwoPi - 1);
    // The middle component reaches exactly one full turn and becomes 0, which shows that the upper
    // end is excluded.
    ExpectVec3Near(CVector3(0, kPi, 4).OppositeAngles(), kPi, 0, 4 + kPi - kTwoPi);

    CVector3 a(6, 0, 0);
    CVector3& same = a.AddAnglesInPlace({1, 0, 0});
    EXPECT_EQ(&same, &a);
    ExpectVec3Near(a, 7 - kTwoPi, 0, 0);
    a.SubtractAnglesInPlace({1, 1, 0});
    // The first component has wrapped down and up again, so the tolerance allows for the rounding
    // of both steps.
    ExpectVec3Near(a, 6, kTwoPi - 1, 0, 2e-6f);
}

TEST(CVector3, NormalisingOperationsGiveUnitLength) {
    CVector3 v(1, 0, 0);
    // The sum (1, 3, 4) is formed before the division by its length, the root of 1 + 9 + 16.
    v.AddAndNormalise({0, 3, 4});
    const float r = std::sqrt(26.0f);
    ExpectVec3Near(v, 1 / r, 3 / r, 4 / r);
    CVector3 w(3, 4, 0);
    w.SubtractAndNormalise({0, 0, 10});
    const float s = std::sqrt(125.0f);
    ExpectVec3Near(w, 3 / s, 4 / s, -10 / s);
    ExpectVec3Near(CVector3(0, -5, 0).Normalised(), 0, -1, 0);
    EXPECT_FLOAT_EQ(CVector3(2, 3, 6).LengthSquared(), 49.0f);
    EXPECT_FLOAT_EQ(CVector3(2, 3, 6).Length(), 7.0f);
    EXPECT_FLOAT_EQ(CVector2(3, 4).Length(), 5.0f);
}

TEST(CVector3, ForwardAndUpReadTheRotationMatrix) {
    ExpectVec3Near(CVector3(0, 0, 0).ForwardFromAngles(), -1, 0, 0);
    ExpectVec3Near(CVector3(0, 0, 0).UpFromAngles(), 0, 1, 0);
    // Yaw 90, pitch 30, roll 60 degrees: M31 0.866, M32 -0.5, M33 0, M21 0.25, M22 0.433, M23 0.866.
    const CVector3 angles(kHalfPi, kPi / 6, kPi / 3);
    // Forward is (-M33, -M32, M31) and up is (M23, M22, -M21), which turns the entries listed
    // above into these values.
    ExpectVec3Near(angles.ForwardFromAngles(), 0, 0.5f, kRoot3Half);
    ExpectVec3Near(angles.UpFromAngles(), kRoot3Half, 0.4330127f, -0.25f);
    // Pitch alone: M32 = -sin, M33 = cos, M22 = cos, M23 = sin.
    ExpectVec3Near(CVector3(0, kPi / 6, 0).ForwardFromAngles(), -kRoot3Half, 0.5f, 0);
    ExpectVec3Near(CVector3(0, kPi / 6, 0).UpFromAngles(), 0.5f, kRoot3Half, 0);
}

TEST(CVector3, DirectionToAnglesGivesWrappedYawAndPitch) {
    // +x gives zero angles, yet the forward vector of zero angles is -x, so this does not undo
    // ForwardFromAngles.
    ExpectVec3Near(CVector3(1, 0, 0).DirectionToAngles(), 0, 0, 0);
    ExpectVec3Near(CVector3(0, 0, 1).DirectionToAngles(), 3 * kHalfPi, 0, 0);
    ExpectVec3Near(CVector3(0, 0, 5).DirectionToAngles(), 3 * kHalfPi, 0, 0);
    ExpectVec3Near(CVector3(-1, 0, 0).DirectionToAngles(), kPi, 0, 0);
    ExpectVec3Near(CVector3(0, 0, -2).DirectionToAngles(), kHalfPi, 0, 0);
    // Up and a little: pitch is the negated elevation, wrapped.
    ExpectVec3Near(CVector3(1, 1, 0).DirectionToAngles(), 0, kTwoPi - kPi / 4, 0);
    // Straight up has no horizontal part to take a yaw from; it comes out as 0, with the pitch at
    // -90 degrees wrapped to 270.
    ExpectVec3Near(CVector3(0, 1, 0).DirectionToAngles(), 0, 3 * kHalfPi, 0);
}

}  // namespace
