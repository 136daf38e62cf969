#include <gtest/gtest.h>

#include "platform/gfx/math/math_quaternion.h"
#include "platform/gfx/math/math_vector_transform.h"
#include "tests/platform/gfx/math/math_expectations.h"

namespace {

TEST(Quaternions, FromAnglesTurnAsTheYawPitchRollMatrix) {
    const float angles[][3] = {{0.0f, 0.0f, 0.7f}, {1.2f, -0.4f, 2.5f}, {-2.9f, 1.4f, -0.3f}, {3.1f, 0.0f, 0.0f}};
    for (const auto& a : angles) {
        ExpectMatrixNear(gfx::MatrixRotationQuaternion(gfx::QuaternionRotationYawPitchRoll(a[0], a[1], a[2])),
                         gfx::MatrixRotationYawPitchRoll(a[0], a[1], a[2]));
    }
}

TEST(Quaternions, FromAMatrixGiveTheSameTurnWhicheverAxisDominates) {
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
    const gfx::Matrix m = gfx::MatrixTransformation(&centre, nullptr, &scaling, &centre, &quarter, nullptr);
    ExpectVec3Near(gfx::Vec3TransformCoord(centre, m), 10.0f, 20.0f, 0.0f);
    // (11, 20): 1 along x, scaled to 2, turned a quarter about z to (0, 2) from the centre.
    ExpectVec3Near(gfx::Vec3TransformCoord(gfx::Vec3{11.0f, 20.0f, 0.0f}, m), 10.0f, 22.0f, 0.0f, 1e-4f);
    // (10, 21): 1 along y, mirrored to -1, turned to (1, 0).
    ExpectVec3Near(gfx::Vec3TransformCoord(gfx::Vec3{10.0f, 21.0f, 0.0f}, m), 11.0f, 20.0f, 0.0f, 1e-4f);
    const gfx::Vec3 move{1.0f, 2.0f, 3.0f};
    ExpectMatrixNear(gfx::MatrixTransformation(nullptr, nullptr, nullptr, nullptr, nullptr, &move),
                     gfx::MatrixTranslation(1.0f, 2.0f, 3.0f));
}

}  // namespace
