/*
 * Checks the rule that holds a camera still while the followed angles stay near the settled ones.
 * ApplyCameraDeadZone takes one frame's inputs and a CameraDeadZone that carries the settled
 * angles and the catching-up flag from call to call, and returns the angles to show. Leaving the
 * tolerance in yaw or pitch raises the flag, and it falls once the angles and last frame's
 * direction both nearly agree.
 */
#include "engine/camera/camera_dead_zone.h"

#include <cmath>

#include "tests/engine/camera/camera_fixture.h"

namespace {

using zovk::test::ExpectNear;

// A shot turned a quarter round, so that a view with no yaw shows its angles exactly:
// the view errors are then zero and only the followed angles decide.
CameraDeadZoneInputs Inputs(const CVector3& follow) {
    CameraDeadZoneInputs in;
    in.rotation = CVector3(kPi / 2.0f, 0.0f, 0.0f);
    in.tolerance = CVector3(0.2f, 0.2f, 0.2f);
    in.follow = follow;
    in.viewAngles = CVector3(0.0f, 0.0f, 0.0f);
    // This is the direction that Pointing gives for zero followed angles.
    in.direction = CVector3(0.0f, 0.0f, 1.0f);
    return in;
}

// Where the followed angles point, as the settling test measures the turn.
CVector3 Pointing(const CameraDeadZoneInputs& in) {
    // Taking the quarter turn off the yaw again leaves just the followed yaw, and row 2 of the
    // matrix is the forward axis.
    const gfx::Matrix m = gfx::MatrixRotationYawPitchRoll(in.follow.x - (in.rotation.x - kPi / 2.0f),
                                                          in.follow.y - in.rotation.y, in.follow.z - in.rotation.z);
    return {m.m[2][0], m.m[2][1], m.m[2][2]};
}

TEST(CameraDeadZone, FollowedAnglesWithinTheToleranceKeepTheSettledOnes) {
    CameraDeadZone zone;
    zone.settled = CVector3(0.05f, 0.0f, 0.0f);
    // A yaw of 0.15 is inside the tolerance of 0.2, so the result is built from the settled 0.05
    // instead.
    CameraDeadZoneInputs in = Inputs(CVector3(0.15f, 0.0f, 0.0f));
    const CVector3 angles = ApplyCameraDeadZone(in, zone);
    EXPECT_FALSE(zone.catchingUp);
    ExpectNear(angles, in.rotation.AddAngles(CVector3(0.05f, 0.0f, 0.0f)));
}

TEST(CameraDeadZone, LeavingInYawOrPitchStartsTheCatchUp) {
    // Both exceed 0.2 in size, the second with a negative sign, so the limit has to work on the
    // absolute value.
    for (const CVector3& follow : {CVector3(0.25f, 0.0f, 0.0f), CVector3(0.0f, -0.25f, 0.0f)}) {
        CameraDeadZone zone;
        CameraDeadZoneInputs in = Inputs(follow);
        const CVector3 angles = ApplyCameraDeadZone(in, zone);
        EXPECT_TRUE(zone.catchingUp);
        ExpectNear(angles, in.rotation.AddAngles(follow));
    }
}

TEST(CameraDeadZone, LeavingInRollAloneSettlesOnTheFollowedAnglesAtOnce) {
    CameraDeadZone zone;
    CameraDeadZoneInputs in = Inputs(CVector3(0.0f, 0.0f, 0.3f));
    const CVector3 angles = ApplyCameraDeadZone(in, zone);
    EXPECT_FALSE(zone.catchingUp);
    ExpectNear(zone.settled, in.follow);
    ExpectNear(angles, in.rotation.AddAngles(in.follow));
}

TEST(CameraDeadZone, CatchingUpGoesOnUntilTheCameraNearlyShowsTheFollowedAngles) {
    CameraDeadZone zone;
    zone.catchingUp = true;
    CameraDeadZoneInputs in = Inputs(CVector3(0.1f, 0.0f, 0.0f));
    // The direction already agrees, which leaves the size of the angle as the sole reason to go
    // on.
    in.direction = Pointing(in);
    ApplyCameraDeadZone(in, zone);
    EXPECT_TRUE(zone.catchingUp);  // 0.1 is beyond a quarter of the tolerance

    in = Inputs(CVector3(0.01f, 0.0f, 0.0f));
    in.direction = CVector3(1.0f, 0.0f, 0.0f);  // but last frame looked elsewhere
    ApplyCameraDeadZone(in, zone);
    EXPECT_TRUE(zone.catchingUp);

    in.direction = Pointing(in);
    const CVector3 angles = ApplyCameraDeadZone(in, zone);
    EXPECT_FALSE(zone.catchingUp);
    ExpectNear(zone.settled, CVector3(0.01f, 0.0f, 0.0f));
    ExpectNear(angles, in.rotation.AddAngles(zone.settled));
}

TEST(CameraDeadZone, TheAxisSwitchSettlesOnRollInPlaceOfPitch) {
    for (bool axisSwitch : {false, true}) {
        CameraDeadZone zone;
        zone.catchingUp = true;
        // A quarter of the tolerance is 0.05, so the pitch of 0.1 is too large to settle and the
        // roll of 0.01 is small enough. The flag therefore falls only when roll is tested in place
        // of pitch.
        CameraDeadZoneInputs in = Inputs(CVector3(0.01f, 0.1f, 0.01f));
        in.direction = Pointing(in);
        in.axisSwitch = axisSwitch;
        ApplyCameraDeadZone(in, zone);
        EXPECT_EQ(zone.catchingUp, !axisSwitch) << axisSwitch;
    }
}

TEST(CameraDeadZone, TheViewOfLastFrameCountsAgainstTheFollowedAngles) {
    CameraDeadZone zone;
    CameraDeadZoneInputs in = Inputs(CVector3(0.0f, 0.0f, 0.0f));
    in.viewAngles = CVector3(0.0f, 0.3f, 0.0f);  // the view sits 0.3 off in pitch
    ApplyCameraDeadZone(in, zone);
    EXPECT_TRUE(zone.catchingUp);
}

}  // namespace
