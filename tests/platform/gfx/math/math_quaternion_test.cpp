/*
 * Checks quaternions, and the matrices built from them, against longer reference forms.
 * Conversions are compared as matrices within a tolerance, because q and -q stand for the same
 * turn. The general transformation, the scaling about a centre and the turn about z alone are
 * compared exactly instead, so even a reordering of float operations that is harmless on paper can
 * fail here.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/gfx/math/math_quaternion.h"
#include "platform/gfx/math/math_vector_transform.h"
#include "tests/platform/gfx/math/math_expectations.h"

namespace {

TEST(Quaternions, FromAnglesTurnAsTheYawPitchRollMatrix) {
    // Each row is yaw, pitch, roll in radians.
    const float angles[][3] = {{0.0f, 0.0f, 0.7f}, {1.2f, -0.4f, 2.5f}, {-2.9f, 1.4f, -0.3f}, {3.1f, 0.0f, 0.0f}};
    for (const auto& a : angles) {
        ExpectMatrixNear(gfx::MatrixRotationQuaternion(gfx::QuaternionRotationYawPitchRoll(a[0], a[1], a[2])),
                         gfx::MatrixRotationYawPitchRoll(a[0], a[1], a[2]));
    }
}

TEST(Quaternions, FromAMatrixGiveTheSameTurnWhicheverAxisDominates) {
    // The first turn is small, so w is the largest component. The others are close to half turns,
    // where w is nearly 0 (cos 1.55 = 0.02 for 3.1 radians) and dividing by it would lose
    // precision; x, y and z each dominate once, and the last turn ties x with y.
    const gfx::Matrix turns[] = {
        gfx::MatrixRotationYawPitchRoll(0.3f, 0.2f, 0.1f), gfx::MatrixRotationX(3.1f), gfx::MatrixRotationY(3.0f),
        gfx::MatrixRotationZ(-3.1f), gfx::MatrixRotationAxis(gfx::Vec3{1.0f, 1.0f, 0.0f}, 3.14159f),
    };
    for (const gfx::Matrix& turn : turns) {
        ExpectMatrixNear(gfx::MatrixRotationQuaternion(gfx::QuaternionRotationMatrix(turn)), turn, 1e-4f);
    }
}

TEST(Quaternions, TransformationScalesAndTurnsAboutItsCentres) {
    const gfx::Vec3 centre{10.0f, 20.0f, 0.0f};
    const gfx::Vec3 scaling{2.0f, -1.0f, 1.0f};
    const gfx::Quaternion quarter = gfx::QuaternionRotationYawPitchRoll(0.0f, 0.0f, 1.5707964f);
    // Scaling and turning share one centre here. Null arguments leave their step out, as the
    // translation-only call further down shows.
    const gfx::Matrix m = gfx::MatrixTransformation(&centre, nullptr, &scaling, &centre, &quarter, nullptr);
    // The centre is the fixed point of both the scaling and the turn, so it must not move.
    ExpectVec3Near(gfx::Vec3TransformCoord(centre, m), 10.0f, 20.0f, 0.0f);
    // (11, 20): 1 along x, scaled to 2, turned a quarter about z to (0, 2) from the centre.
    ExpectVec3Near(gfx::Vec3TransformCoord(gfx::Vec3{11.0f, 20.0f, 0.0f}, m), 10.0f, 22.0f, 0.0f, 1e-4f);
    // (10, 21): 1 along y, mirrored to -1, turned to (1, 0).
    ExpectVec3Near(gfx::Vec3TransformCoord(gfx::Vec3{10.0f, 21.0f, 0.0f}, m), 11.0f, 20.0f, 0.0f, 1e-4f);
    const gfx::Vec3 move{1.0f, 2.0f, 3.0f};
    ExpectMatrixNear(gfx::MatrixTransformation(nullptr, nullptr, nullptr, nullptr, nullptr, &move),
                     gfx::MatrixTranslation(1.0f, 2.0f, 3.0f));
}

// The chain of products the transformation stands for, each taken in full.
gfx::Matrix ScaleThenTurnByProducts(const gfx::Vec3& a, const gfx::Vec3& s, const gfx::Vec3& b,
                                    const gfx::Quaternion& q, const gfx::Vec3& t) {
    // Row vectors meet the leftmost matrix first: move a to the origin, scale, move back, then the
    // same round trip about b with the turn, and last the translation by t.
    gfx::Matrix m = gfx::MatrixMultiply(gfx::MatrixTranslation(-a.x, -a.y, -a.z), gfx::MatrixScaling(s.x, s.y, s.z));
    m = gfx::MatrixMultiply(m, gfx::MatrixTranslation(a.x, a.y, a.z));
    // Not folded into the translation before it, even where a equals b: the pair would cancel on
    // paper, but each product rounds, and the caller compares exactly.
    m = gfx::MatrixMultiply(m, gfx::MatrixTranslation(-b.x, -b.y, -b.z));
    m = gfx::MatrixMultiply(m, gfx::MatrixRotationQuaternion(q));
    m = gfx::MatrixMultiply(m, gfx::MatrixTranslation(b.x, b.y, b.z));
    return gfx::MatrixMultiply(m, gfx::MatrixTranslation(t.x, t.y, t.z));
}

TEST(Quaternions, TransformationOfAScaledTurnIsTheProductsToTheBit) {
    struct Case {
        gfx::Vec3 scalingCentre, scaling, rotationCentre, angles, translation;
    };
    // From no change at all, through a shared centre with a mirrored axis, to separate centres and
    // components of very different size, where a different order of rounding would show.
    const Case cases[] = {
        {{16.5f, 16.5f, 0.5f}, {1.0f, 1.0f, 1.0f}, {16.5f, 16.5f, 0.5f}, {0.0f, 0.0f, 0.0f}, {}},
        {{347.0f, 91.25f, 0.5f}, {1.5f, -0.75f, 1.0f}, {347.0f, 91.25f, 0.5f}, {0.0f, 0.0f, 0.3f}, {}},
        {{-3.1f, 7.7f, 2.2f}, {0.3f, 2.9f, -1.1f}, {5.5f, -0.25f, 9.0f}, {1.2f, -0.4f, 2.5f}, {4.0f, -2.5f, 0.125f}},
        {{0.0f, 0.0f, 0.0f}, {-2.0f, 3.0f, 1.0f}, {1e4f, -1e-3f, 0.0f}, {-2.9f, 1.4f, -0.3f}, {1.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        const gfx::Quaternion q = gfx::QuaternionRotationYawPitchRoll(c.angles.x, c.angles.y, c.angles.z);
        const gfx::Matrix m =
            gfx::MatrixTransformation(&c.scalingCentre, nullptr, &c.scaling, &c.rotationCentre, &q, &c.translation);
        const gfx::Matrix expected =
            ScaleThenTurnByProducts(c.scalingCentre, c.scaling, c.rotationCentre, q, c.translation);
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col) EXPECT_EQ(m.m[row][col], expected.m[row][col]) << row << ", " << col;
        }
    }
}

TEST(Quaternions, ScalingAboutACentreIsTheUnturnedTransformationToTheBit) {
    struct Case {
        gfx::Vec3 centre, scaling;
    };
    // Signed zeros, mirrored and zero scales, and extremes: 1e30 * 3e8 = 3e38 still fits in a
    // float, while -3e-38 * 1e-20 underflows to -0.
    const Case cases[] = {
        {{16.5f, 16.5f, 0.5f}, {1.0f, 1.0f, 1.0f}},
        {{-0.0f, 0.0f, -0.0f}, {-1.0f, 1.0f, 1.0f}},
        {{347.0f, -91.25f, 0.0f}, {1.5f, -0.75f, 1.0f}},
        {{0.0f, -0.0f, 2.5f}, {0.0f, -0.0f, -2.0f}},
        {{1e30f, -3.0e-38f, 7.0f}, {3.0e8f, 1e-20f, 1.0f}},
    };
    // Compares bit patterns, since == would take 0 and -0 as equal.
    const auto bits = [](float value) { return std::bit_cast<uint32_t>(value); };
    for (const Case& c : cases) {
        // A roll of -0 gives a quaternion with other zero signs, and the matrix must come out the
        // same.
        for (const float roll : {0.0f, -0.0f}) {
            const gfx::Quaternion none = gfx::QuaternionRotationYawPitchRoll(0.0f, 0.0f, roll);
            const gfx::Matrix general =
                gfx::MatrixTransformation(&c.centre, nullptr, &c.scaling, &c.centre, &none, nullptr);
            const gfx::Matrix scaled = gfx::MatrixScalingAbout(c.centre, c.scaling);
            for (int row = 0; row < 4; ++row) {
                for (int col = 0; col < 4; ++col) {
                    EXPECT_EQ(bits(scaled.m[row][col]), bits(general.m[row][col])) << row << ", " << col;
                }
            }
        }
    }
}

TEST(Quaternions, TurnAboutZAloneIsTheFullAnglesToTheBit) {
    for (const float roll : {0.0f, -0.0f, 0.7f, -2.5f, 3.1415927f}) {
        for (const float zero : {0.0f, -0.0f}) {
            const gfx::Quaternion q = gfx::QuaternionRotationYawPitchRoll(zero, zero, roll);
            // Yaw and pitch are the same value here, so one sine and cosine of the half angle
            // serve for both.
            const float sy = std::sin(zero * 0.5f), cy = std::cos(zero * 0.5f);
            const float sr = std::sin(roll * 0.5f), cr = std::cos(roll * 0.5f);
            // With sy = 0 or -0 and cy = 1 this comes to (0, 0, sr, cr); the full sums are kept
            // because they decide the signs of the zeros.
            const gfx::Quaternion full{cy * sy * cr + sy * cy * sr, sy * cy * cr - cy * sy * sr,
                                       cy * cy * sr - sy * sy * cr, cy * cy * cr + sy * sy * sr};
            for (const auto& [got, want] : {std::pair{q.x, full.x}, {q.y, full.y}, {q.z, full.z}, {q.w, full.w}}) {
                // Checked apart from the value, because EXPECT_EQ accepts -0 for 0.
                EXPECT_EQ(std::signbit(got), std::signbit(want)) << roll;
                EXPECT_EQ(got, want) << roll;
            }
        }
    }
}

}  // namespace
