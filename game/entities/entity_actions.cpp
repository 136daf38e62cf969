/*
 * Carries out one control action on an entity. HandleAction gets an action code with the input's
 * present and previous values, and hands it by code range to the moving, turning and speed helpers
 * or changes thrust, rotation or game mode itself. The helpers look at the entity's movement type
 * to choose between shifting the position at once and changing a velocity that IntegrateMovement
 * applies later in the step. Continuous changes are scaled by the frame time, while flick actions
 * compare the two input values. Motion components that stop being finite are put back at the end.
 */
#include <algorithm>
#include <cmath>

#include "basics/angles.h"
#include "basics/frame_time.h"
#include "basics/interpolation.h"
#include "basics/vector_helpers.h"
#include "engine/model_info/model_info.h"
#include "game/entities/entity.h"
#include "game/entities/entity_action.h"
#include "game/entities/entity_kind.h"
#include "game/game_globals.h"
#include "game/game_state.h"
#include "platform/framework/message_pump.h"

namespace {

// A flick is a jump from below kFlickRest to above kFlickValue: 0.95 after 0.1 counts, 0.95 after
// 0.5 does not. The gap between the two limits keeps a value that hovers around 0.9 from firing
// again and again.
constexpr float kFlickValue = 0.9f;
constexpr float kFlickRest = 0.3f;
constexpr float kHalfPi = kPi / 2;

// Both ends are included, so the callers rely on the actions of a group having consecutive codes.
bool Within(int32_t code, EntityAction first, EntityAction last) {
    return code >= ActionCode(first) && code <= ActionCode(last);
}

// Returns a reference into v, so assigning through it changes the vector. An axis other than 0 and
// 1 gives z.
float& Axis(CVector3& v, int32_t axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// Pairs of codes go positive, then negative.
float SignOfPair(int32_t code, EntityAction first) { return (code - ActionCode(first)) % 2 == 0 ? 1.0f : -1.0f; }

bool IsFlick(float value, float previousValue) { return std::fabs(value) > kFlickValue && previousValue < kFlickRest; }

// Both values are taken by magnitude, so a push to either side counts: -1 after 0 is a flick, -1
// after -0.5 is not.
bool IsImpulseFlick(float value, float previousValue) {
    return std::fabs(value) > kFlickValue && std::fabs(previousValue) < kFlickRest;
}

// The scaled types move by the input's magnitude, the others by the whole amount.
float InputScale(MovementType type, float value) {
    // A stick at -0.5 gives 0.5 for the scaled types and 1 for the others. The sign is dropped
    // because the action code already holds the direction.
    const bool scaled = type == MovementType::DirectScaled || type == MovementType::AcceleratedScaled;
    return scaled ? std::fabs(value) : 1.0f;
}

void SetGameMode(GameMode mode) {
    if (g_pGameState) g_pGameState->SetMode(ModeNumber(mode));
}

// Moves value towards 0 by step without passing it.
float TowardsZero(float value, float step) {
    // The limits stop the value at 0: 5 with a step of 8 gives 0, not -3.
    return value > 0 ? std::fmax(value - step, 0.0f) : std::fmin(value + step, 0.0f);
}

}  // namespace

// Also called with pressed false. The axis moves need that call to brake and the thrusts need it
// to switch off, so those two ranges are handled without testing pressed first. The flick actions
// go by the two values instead.
void CEntity::HandleAction(int32_t code, float value, float previousValue, float /*multiplier*/, const CVector2& stick,
                           const CVector2& /*previousStick*/, bool pressed) {
    // Copies from before the action, which KeepFiniteMotion falls back on at the end.
    const CVector3 position = m_position, velocity = m_velocity, rotation = m_rotation;
    if (Within(code, EntityAction::MovePlusX, EntityAction::MoveMinusZ)) MoveAlongAxis(code, value, pressed);
    if (pressed && Within(code, EntityAction::RotatePlusYaw, EntityAction::RotateMinusRoll)) Turn(code, value);
    if (pressed && Within(code, EntityAction::MoveForward, EntityAction::StrafeDown)) MoveAlongHeading(code, value);
    if (Within(code, EntityAction::Thrust1, EntityAction::Thrust5)) {
        // Thrust1 lands in slot 1, the same numbering as m_thrustForces uses below, so slot 0 is
        // not written here.
        m_thrusting[code - ActionCode(EntityAction::Thrust1) + 1] = pressed ? 1 : 0;
    }
    if (pressed && code == ActionCode(EntityAction::IncreaseThrust1)) {
        // Changes by a whole m_acceleration per call, without the frame time, and stops at Max
        // Speed; the decrease stops at 0.
        m_thrustForces[1] = std::fmin(m_thrustForces[1] + m_acceleration, m_maxSpeed);
    }
    if (pressed && code == ActionCode(EntityAction::DecreaseThrust1)) {
        m_thrustForces[1] = std::fmax(m_thrustForces[1] - m_acceleration, 0.0f);
    }
    // Only while pressed: a centred stick would turn the entity to a quarter turn.
    if (pressed && Within(code, EntityAction::SetDirectionYaw, EntityAction::SetDirection2D)) {
        // The offset from SetDirectionYaw picks the axis. It is capped at 2 so that a code further
        // along the range still gives z.
        const int32_t axis = std::min(code - ActionCode(EntityAction::SetDirectionYaw), 2);
        // Subtracting from a quarter turn measures the angle from the stick's y axis: stick (0, 1)
        // gives 0 and stick (1, 0) a quarter turn.
        Axis(m_rotation, axis) = WrapAngle(kHalfPi - std::atan2(stick.y, stick.x));
    }
    if (pressed && code == ActionCode(EntityAction::PauseGame)) SetGameMode(GameMode::Pause);
    if (Within(code, EntityAction::Thrust1Impulse, EntityAction::Thrust5Impulse) &&
        IsImpulseFlick(value, previousValue) && m_modelInfo) {
        // PushAtThrustTags takes thrusts numbered from 1, while the model's forces are indexed
        // from 0. The force is multiplied by the signed value, so a negative push reverses it.
        const int32_t thrust = code - ActionCode(EntityAction::Thrust1Impulse) + 1;
        PushAtThrustTags(thrust, m_modelInfo->m_thrustForces[thrust - 1] * value);
    }
    if (pressed && code == ActionCode(EntityAction::IncreaseSpeed) && value > 0) ChangeForwardSpeed(1.0f, value);
    if (pressed && code == ActionCode(EntityAction::DecreaseSpeed) && value < 0) ChangeForwardSpeed(-1.0f, value);
    if (Within(code, EntityAction::RotateYaw180, EntityAction::RotateRoll180) && IsFlick(value, previousValue)) {
        float& angle = Axis(m_rotation, code - ActionCode(EntityAction::RotateYaw180));
        // A half turn per flick: an input held at 1 has a previous value of 1 on the next frame
        // and does not turn the entity back.
        angle = WrapAngle(angle + kPi);
    }
    if (code == ActionCode(EntityAction::Teleport) && IsFlick(value, previousValue)) Teleport();
    if (pressed && code == ActionCode(EntityAction::QuitToMenu)) SetGameMode(GameMode::Menu);
    if (pressed && code == ActionCode(EntityAction::ExitApp)) framework::PostQuit(0);
    KeepFiniteMotion(position, velocity, rotation);
}

// Moves that write the position directly can leave the velocity at 0, so the speed then comes from
// the distance covered since the step began: 0.5 units in 0.05 seconds is 10. A frame time of 0 or
// less returns early and avoids the division.
float CEntity::ControlSpeed() const {
    const float speed = m_velocity.Length();
    const float frameTime = GetFrameTime();
    if (speed != 0.0f || frameTime <= 0.0f) return speed;
    return (m_position - m_stepStartPosition).Length() / frameTime;
}

void CEntity::MoveAlongAxis(int32_t code, float value, bool pressed) {
    // Two codes share an axis: offsets 0 and 1 are x, 2 and 3 are y, 4 and 5 are z.
    const int32_t axis = (code - ActionCode(EntityAction::MovePlusX)) / 2;
    const float sign = SignOfPair(code, EntityAction::MovePlusX);
    const float frameTime = GetFrameTime();
    const auto type = static_cast<MovementType>(m_movementType);
    const float magnitude = InputScale(type, value);
    float& component = Axis(m_velocity, axis);
    switch (type) {
        case MovementType::Direct:
        case MovementType::DirectScaled:
            // Writes the position and not the velocity, so there is nothing to brake on release.
            // Max Speed 10 in a frame of 0.02 seconds moves 0.2 units.
            if (pressed) Axis(m_position, axis) += sign * m_maxSpeed * frameTime * magnitude;
            break;
        case MovementType::Accelerated:
        case MovementType::AcceleratedScaled:
            // Acceleration and Brake are the seconds to reach Max Speed and to stop from it; none
            // (0 or less) reaches or stops within the frame.
            if (pressed && component * sign >= 0) {
                // Max Speed 10 with an Acceleration of 2 adds 5 per second. The sum is not limited
                // here: IntegrateMovement cuts it to Max Speed before it moves the entity.
                component = m_acceleration > 0
                                ? component + sign * (m_maxSpeed / m_acceleration) * frameTime * magnitude
                                : sign * m_maxSpeed * magnitude;
            } else if (!pressed && component * sign > 0) {
                // Only the velocity this action gave: the opposite action's press is not braked.
                component = m_brake > 0 ? TowardsZero(component, (m_maxSpeed / m_brake) * frameTime * magnitude) : 0.0f;
            }
            break;
        case MovementType::Eased:
            EaseAlongAxis(axis, sign, pressed);
            break;
        case MovementType::Stepped:
            if (!pressed) break;
            // The cooldown runs down only while an input is pressed. With an interval of 0.25 and
            // frames of 0.1 seconds, one held input steps on every third frame.
            m_stepCooldown -= frameTime;
            if (m_stepCooldown > 0) break;
            Axis(m_position, axis) += sign * m_stepSize;
            m_stepCooldown = m_stepInterval;
            break;
    }
}

// A press eases the velocity towards Max Speed on this direction's own timer, a release eases it
// to 0 on the opposite direction's timer. One timer so serves the start of one direction and the
// stop of the other.
void CEntity::EaseAlongAxis(int32_t axis, float sign, bool pressed) {
    float& component = Axis(m_velocity, axis);
    if (axis > 1) {
        // The easing timers are kept for x and y only: z goes to its target at once.
        if (pressed || component * sign > 0) component = pressed ? sign * m_maxSpeed : 0.0f;
        return;
    }
    // Timers: 0 -x, 1 +x, 2 +y, 3 -y.
    const int32_t own = axis == 0 ? (sign > 0 ? 1 : 0) : (sign > 0 ? 2 : 3);
    // Flipping the lowest bit swaps 0 with 1 and 2 with 3, which are the partners on one axis.
    const int32_t opposite = own ^ 1;
    // The share of Max Speed already reached shortens the easing: at 4 of 10, a start passes on
    // 0.6 of m_acceleration and a stop 0.4 of m_brake. The cap at 1 keeps 1 - reached from going
    // negative.
    const float reached = m_maxSpeed > 0 ? std::fmin(std::fabs(component) / m_maxSpeed, 1.0f) : 1.0f;
    if (pressed) {
        m_easingTimers[opposite] = 0;
        component = InterpolateTowards(component, sign * m_maxSpeed, component, 4, 0, m_acceleration * (1 - reached),
                                       &m_easingTimers[own]);
    } else if (component * sign > 0) {
        // The opposite timer restarted while this action was pressed, so the ease back begins now.
        component = InterpolateTowards(component, 0.0f, component, 4, 0, m_brake * reached, &m_easingTimers[opposite]);
    }
}

// Below the minimum speed the action is ignored. The Eased and Stepped types have no branch here,
// so turn actions leave such entities as they are.
void CEntity::Turn(int32_t code, float value) {
    if (m_forwardSpeed + ControlSpeed() < m_minimumTurnSpeed) return;
    const int32_t axis = (code - ActionCode(EntityAction::RotatePlusYaw)) / 2;
    const float sign = SignOfPair(code, EntityAction::RotatePlusYaw);
    const float frameTime = GetFrameTime();
    const auto type = static_cast<MovementType>(m_movementType);
    const float magnitude = InputScale(type, value);
    if (type == MovementType::Direct || type == MovementType::DirectScaled) {
        float& angle = Axis(m_rotation, axis);
        angle = WrapAngle(angle + sign * m_turnRate * frameTime * magnitude);
    } else if (type == MovementType::Accelerated || type == MovementType::AcceleratedScaled) {
        float& turning = Axis(m_angularVelocity, axis);
        // A turn against the present spin uses the braking rate. From rest the product is 0 and
        // the acceleration rate applies.
        const float rate = turning * sign < 0 ? m_angularBraking : m_angularAcceleration;
        turning += sign * rate * frameTime * magnitude;
    }
}

// Works its directions out from the present angles instead of reading m_forward, m_side and m_up,
// so a turn made earlier in the same step already counts.
void CEntity::MoveAlongHeading(int32_t code, float value) {
    const CVector3 angles = m_rotation + m_rotationOffset;
    CVector3 forward = TurnByAngles({0, 0, 1}, angles);
    const CVector3 side = TurnByAngles({0, 0, 1}, angles - CVector3(kHalfPi, 0, 0));
    const CVector3 up = TurnByAngles({0, 0, 1}, angles - CVector3(0, kHalfPi, 0));
    if (m_twoDimensional && m_sprite) forward = up;
    // The order must match the action codes from MoveForward to StrafeDown, because the code's
    // offset is the index.
    const CVector3 directions[6] = {forward, -forward, side, -side, up, -up};
    const CVector3 direction = directions[code - ActionCode(EntityAction::MoveForward)];
    const float frameTime = GetFrameTime();
    const auto type = static_cast<MovementType>(m_movementType);
    const float magnitude = InputScale(type, value);
    if (type == MovementType::Direct || type == MovementType::DirectScaled) {
        m_position += direction * (m_maxSpeed * frameTime * magnitude);
    } else if (type == MovementType::Accelerated || type == MovementType::AcceleratedScaled) {
        // Speeds under 0.01 count as rest and get the acceleration. Above that, a negative dot
        // product means the motion is more than a quarter turn away from the wanted direction, so
        // the brake applies.
        const bool against = m_velocity.Length() >= 0.01f && DotProduct(m_velocity, direction) < 0;
        m_velocity += direction * ((against ? m_brake : m_acceleration) * frameTime * magnitude);
    }
}

// The direct types change the speed by Max Speed per second and the accelerated ones by
// m_acceleration per second; Eased and Stepped leave it alone.
void CEntity::ChangeForwardSpeed(float sign, float value) {
    const float frameTime = GetFrameTime();
    switch (static_cast<MovementType>(m_movementType)) {
        case MovementType::Direct:
            m_forwardSpeed += sign * m_maxSpeed * frameTime;
            break;
        case MovementType::DirectScaled:
            m_forwardSpeed += sign * m_maxSpeed * frameTime * std::fabs(value);
            break;
        case MovementType::Accelerated:
            m_forwardSpeed += sign * m_acceleration * frameTime;
            break;
        case MovementType::AcceleratedScaled:
            m_forwardSpeed += sign * m_acceleration * frameTime * std::fabs(value);
            break;
        default:
            break;
    }
    // KeepFiniteMotion does not cover m_forwardSpeed, so an overflow is caught here.
    if (!std::isfinite(m_forwardSpeed)) m_forwardSpeed = 0;
}

// A parent comes before a linked entity, and only a player uses the link. With neither, the
// position stays.
void CEntity::Teleport() {
    if (m_parent) {
        m_parent->GetWorldPosition(m_position);
    } else if (m_kind == KindNumber(EntityKind::Player) && m_linkedEntity) {
        m_linkedEntity->GetWorldPosition(m_position);
    }
}
