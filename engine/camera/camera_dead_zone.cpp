/*
 * Decides whether a rotating shot turns with the followed angles or holds the ones it settled on.
 * Leaving takes one angle beyond its tolerance, settling takes a much smaller difference, and in
 * between the zone keeps its state, so it does not flip back and forth at one limit.
 */
#include "engine/camera/camera_dead_zone.h"

#include <algorithm>
#include <cmath>

#include "basics/angles.h"
#include "basics/vector_helpers.h"
#include "platform/gfx/math/math_matrix.h"

namespace {

constexpr float kLeaveMargin = 0.001f;
constexpr float kSmallError = 0.0001f;
constexpr float kSettleShare = 0.25f;
constexpr float kTurnShare = 0.1f;
constexpr float kMinimumTurn = 0.001f;

bool Outside(float error, float followed, float tolerance) {
    return std::fabs(AngleDifference(error, followed)) > tolerance + kLeaveMargin;
}

bool CloseEnough(float error, float followed, float tolerance) {
    const float counted = error > kSmallError ? error : 0.0f;
    return std::fabs(AngleDifference(counted, followed)) <= tolerance * kSettleShare;
}

// The angle between last frame's direction and where the followed angles point.
float Turn(const CameraDeadZoneInputs& in) {
    const CVector3& a = in.rotation;
    const CVector3& h = in.follow;
    const gfx::Matrix rotation = gfx::MatrixRotationYawPitchRoll(h.x - (a.x - kPi / 2.0f), h.y - a.y, h.z - a.z);
    const CVector3 pointing(rotation.m[2][0], rotation.m[2][1], rotation.m[2][2]);
    // Rounding can push the product just past 1, where acos gives no number and the zone could not
    // settle.
    return std::acos(std::clamp(DotProduct(in.direction, pointing), -1.0f, 1.0f));
}

}  // namespace

CVector3 ApplyCameraDeadZone(const CameraDeadZoneInputs& in, CameraDeadZone& zone) {
    const CVector3& a = in.rotation;
    const CVector3& t = in.tolerance;
    const CVector3& h = in.follow;
    const CVector3& v = in.viewAngles;
    const float yawError = -v.x - (a.x - kPi / 2.0f);
    const float pitchError = v.y + a.y;
    const float rollError = a.z + v.z;
    // With a yaw error of 0.3, a followed yaw of 0.6 and a tolerance of 0.2, the gap of 0.3
    // exceeds 0.201 and catching up starts; settling needs a gap of 0.05 or less.
    if (Outside(yawError, h.x, t.x) || Outside(pitchError, h.y, t.y) || Outside(rollError, h.z, t.z)) {
        zone.catchingUp = true;
    }
    const float turn = Turn(in);
    const float secondError = in.axisSwitch ? rollError : pitchError;
    const float secondFollowed = in.axisSwitch ? h.z : h.y;
    const float secondTolerance = in.axisSwitch ? t.z : t.y;
    // Tolerances of 0.2 and 0.1 give a limit of 0.01; tolerances of 0 give the floor, 0.001.
    const float turnLimit = std::max(std::min(t.x * kTurnShare, secondTolerance * kTurnShare), kMinimumTurn);
    if (CloseEnough(yawError, h.x, t.x) && CloseEnough(secondError, secondFollowed, secondTolerance) &&
        turn <= turnLimit) {
        zone.settled = h;
        zone.catchingUp = false;
    }
    return a.AddAngles(zone.catchingUp ? h : zone.settled);
}
