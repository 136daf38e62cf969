/*
 * Checks point rotation and transformation with quarter turns, whose results are easy to read. The
 * cases cover the optional arguments too: no pivot means the origin, no matrix leaves the point
 * unchanged, and null angles copy it.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "basics/point_transforms.h"
#include "tests/platform/gfx/math/math_expectations.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Angles are in radians, in the order yaw, pitch, roll.
const CVector3 kYawQuarter(kPi / 2, 0, 0);

TEST(RotatePointAbout, TurnsAboutThePivotOrTheOrigin) {
    CVector3 out;
    // Yaw 90: (1, 0, 0) -> (0, 0, -1).
    const CVector3 pivot(1, 0, 0);
    // Relative to the pivot the point is (1, 0, 0); it turns to (0, 0, -1), and adding the pivot
    // back gives (1, 0, -1).
    RotatePointAbout(&out, {2, 0, 0}, kYawQuarter, &pivot);
    ExpectVec3Near(out, 1, 0, -1);
    RotatePointAbout(&out, {2, 0, 0}, kYawQuarter);
    ExpectVec3Near(out, 0, 0, -2);
    const CVector3 raised(0, 5, 0);
    RotatePointAbout(&out, {0, 5, 3}, {0, 0, kPi / 2}, &raised);  // roll leaves z alone
    ExpectVec3Near(out, 0, 5, 3);
    RotatePointAbout(&out, {1, 0, 0}, {0, 0, kPi / 2});
    ExpectVec3Near(out, 0, 1, 0);
}

TEST(RotatePointAbout, PivotVariantCopiesWithoutAngles) {
    CVector3 out;
    const CVector3 pivot(1, 0, 0);
    // Without angles the pivot has no effect either.
    RotatePointAboutPivot(&out, {2, 3, 4}, nullptr, &pivot);
    ExpectVec3Near(out, 2, 3, 4);
    RotatePointAboutPivot(&out, {2, 0, 0}, &kYawQuarter, &pivot);
    ExpectVec3Near(out, 1, 0, -1);
    RotatePointAboutPivot(&out, {0, 0, 1}, &kYawQuarter);
    ExpectVec3Near(out, 1, 0, 0);
}

TEST(TransformPoint, KeepsXYZWithoutDividingByW) {
    CVector3 out;
    const gfx::Matrix projection = gfx::MatrixPerspectiveFovLH(kPi / 2, 1.0f, 1.0f, 101.0f);
    TransformPoint(&out, {1, 2, 3}, &projection);
    // The depth scale is 101 / (101 - 1) = 1.01, so z becomes 2.02. W would be 3, and dividing by
    // it would turn x into 1/3.
    ExpectVec3Near(out, 1, 2, 1.01f * 3 - 1.01f);
    TransformPoint(&out, {1, 2, 3});
    ExpectVec3Near(out, 1, 2, 3);
    const gfx::Matrix moved = gfx::MatrixTranslation(1, 1, 1);
    TransformPoint(&out, {1, 2, 3}, &moved);
    ExpectVec3Near(out, 2, 3, 4);
}

// The two calls swap the same pair of angles, so a reversed order of rotation would fail both.
TEST(ForwardFromCombinedRotations, AppliesTheFirstAnglesFirst) {
    CVector3 out;
    // (0, 0, 1) yawed a quarter turn is (1, 0, 0), which pitch leaves alone.
    ForwardFromCombinedRotations(&out, kYawQuarter, {0, kPi / 2, 0});
    ExpectVec3Near(out, 1, 0, 0);
    // Pitched first it is (0, -1, 0), which yaw leaves alone.
    ForwardFromCombinedRotations(&out, {0, kPi / 2, 0}, kYawQuarter);
    ExpectVec3Near(out, 0, -1, 0);
}

}  // namespace
