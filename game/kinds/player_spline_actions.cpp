// The spline actions of a player (codes 60 to 67): its spline follower, made on first use,
// moves it along its path spline, or sideways across it, and may turn it with the path.
#include <cmath>

#include "basics/angles.h"
#include "basics/frame_time.h"
#include "game/entities/entity_action.h"
#include "game/kinds/player.h"
#include "game/systems/spline.h"
#include "game/systems/spline_follower.h"

namespace {

// A new follower starts at the path's nearest point within this reach of the player.
constexpr float kFollowerReach = 10.0f;
// Types 2 and 3 at rest still creep along the path by this share of their top speed.
constexpr float kRestingShare = 0.003f;

bool Within(int32_t code, EntityAction first, EntityAction last) {
    return code >= ActionCode(first) && code <= ActionCode(last);
}

bool MovesBackwards(int32_t code) {
    return code == ActionCode(EntityAction::MoveBackAlongSpline) ||
           code == ActionCode(EntityAction::FollowSplineBackward) ||
           code == ActionCode(EntityAction::StrafeBackAlongSpline);
}

// The angles that face along a direction: DirectionToAngles measures the yaw from +x, the
// entity's forward axis is +z.
CVector3 FacingAlong(const CVector3& direction, float roll) {
    CVector3 angles = direction.DirectionToAngles();
    angles.x = WrapAngle(angles.x + kPi / 2);
    angles.z = roll;
    return angles;
}

}  // namespace

void Player::HandleAction(int32_t code, float value, float previousValue, float multiplier, const CVector2& stick,
                          const CVector2& previousStick, bool pressed) {
    if (pressed && Within(code, EntityAction::MoveAlongSpline, EntityAction::StrafeBackAlongSpline)) {
        MoveAlongPathSpline(code);
    }
    CEntity::HandleAction(code, value, previousValue, multiplier, stick, previousStick, pressed);
}

void Player::MoveAlongPathSpline(int32_t code) {
    const Spline* spline = GetPathSpline();
    if (!spline) return;
    if (!m_splineFollower) {
        m_splineFollower = new CSplineFollower;
        m_splineFollower->SetSpline(spline);
        m_splineFollower->SetEndMode(static_cast<int32_t>(SplineEnd::Loop));
        m_splineFollower->FindNearestPoint(m_position, true, kFollowerReach);
    }
    CSplineFollower& follower = *m_splineFollower;
    const float step = SplineStep();
    if (code == ActionCode(EntityAction::MoveLeftOfSpline) || code == ActionCode(EntityAction::MoveRightOfSpline)) {
        // In the left-handed world the side vector points to the left of the path's direction.
        follower.MoveSideways(step, code == ActionCode(EntityAction::MoveLeftOfSpline));
    } else {
        follower.SetForward(!MovesBackwards(code));
        follower.Advance(m_position, step);
    }
    SetPosition(follower.GetPosition());
    const CVector3 direction = follower.GetDirection();
    if (direction.LengthSquared() <= 0) return;
    if (Within(code, EntityAction::FollowSplineForward, EntityAction::FollowSplineBackward)) {
        SetRotation(FacingAlong(direction, m_rotation.z));
    }
    if (Within(code, EntityAction::StrafeAlongSpline, EntityAction::StrafeBackAlongSpline)) {
        SetRotation(FacingAlong(follower.GetSideVector(true), m_rotation.z));
    }
}

float Player::SplineStep() const {
    const auto type = static_cast<MovementType>(m_movementType);
    if (type != MovementType::Accelerated && type != MovementType::AcceleratedScaled) return m_maxSpeed * GetFrameTime();
    const float speed = ControlSpeed();
    return speed != 0 ? speed : m_maxSpeed * kRestingShare;
}

void Player::PlaceSplineFollowerNearest() {
    if (!m_splineFollower) return;
    CVector3 position;
    GetWorldPosition(position);
    m_splineFollower->FindNearestPoint(position, false, 0);
}
