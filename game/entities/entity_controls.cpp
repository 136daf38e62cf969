/*
 * Runs one control and movement step for an entity. ProcessControls notes where the step began,
 * passes the bound inputs to HandleAction, then adds the additive velocity, integrates, poses the
 * physics actor, follows the parent and records the trail. The order matters, because actions set
 * velocities that IntegrateMovement only afterwards turns into a change of position. Values saved
 * on entry replace motion components that end up infinite or NaN.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "basics/angles.h"
#include "basics/frame_time.h"
#include "basics/scalar_maths.h"
#include "basics/vector_helpers.h"
#include "engine/model_info/model_info.h"
#include "engine/models/skinned_model.h"
#include "engine/physics/physics_pose.h"
#include "game/entities/entity.h"
#include "game/entities/entity_action.h"
#include "game/entities/entity_kind.h"
#include "game/game_globals.h"
#include "platform/physics/actor.h"

namespace {

// Can be this small because DeadZonedControls has already dealt with the resting offset of a
// player's joystick or pad.
constexpr float kStickActive = 0.01f;
// Used twice: as the dead zone of the second stick and as the limit beyond which its entries act.
constexpr float kSecondStickActive = 0.2652f;
constexpr float kMovementDeadZone = 0.2398f;
constexpr int32_t kJoystickDevice = 1;
constexpr int32_t kPadDevice = 2;
constexpr float kButtonActive = 0.15f;
constexpr float kTrailInterval = 0.1f;
constexpr int32_t kTrailLimit = kTrailPoints - 1;
constexpr float kHalfPi = kPi / 2;

// Through a copy: copies of a known size that do not overlap are made in line, where shifting
// the trail in place is a library call.
template <typename T, size_t N>
void PushFront(T (&history)[N], const T& value) {
    // The oldest entry drops out: {a, b, c} with a new d becomes {d, a, b}.
    T shifted[N];
    shifted[0] = value;
    std::copy(history, history + N - 1, shifted + 1);
    std::copy(shifted, shifted + N, history);
}

// Zero for finite components, which minus themselves are +0; an infinity or a NaN makes it a NaN.
float FiniteResidue(const CVector3& v) { return (v.x - v.x) + (v.y - v.y) + (v.z - v.z); }

// Shortens the vector and keeps its direction: (6, 8, 0) has length 10 and becomes (3, 4, 0) at a
// limit of 5. A negative limit gives a zero vector, and the test for length 0 avoids a division by
// zero in that case.
CVector3 LimitedLength(const CVector3& v, float limit) {
    const float length = v.Length();
    if (length <= limit || length <= 0.0f) return v;
    return v * (std::fmax(limit, 0.0f) / length);
}

}  // namespace

// An inactive or disabled entity does not move at all. With skipInput the start values, boundary
// flag and speed factor are left out, but the control block is still handled, with a multiplier of
// 1.
[[gnu::hot]] void CEntity::ProcessControls(bool skipInput) {
    if (!IsActive() || !IsEnabled()) return;
    const CVector3 position = m_position, velocity = m_velocity, rotation = m_rotation;
    // ApplyAdditiveVelocity moves along m_forward, so the directions must be worked out before the
    // first trail point exists.
    if (m_trailCount == 0) RecomputeDirections();
    float multiplier = 1.0f;
    if (!skipInput) {
        // Must be stored before anything moves: ControlSpeed, the Direct velocity below and the
        // overlap test in CollideInScreenSpace all measure from or return to it.
        m_stepStartPosition = m_position;
        m_stepStartVelocity = m_velocity;
        m_boundaryFlag = 1;
        // The forces the update gathered this frame stay for the pose read-back; the update
        // starts them afresh each frame.
        multiplier = SpeedFactor();
    }
    // Without tables the current and last blocks are both empty.
    if (m_controls.IsMade()) m_controls->last = m_controls->current;
    float frameTime = GetFrameTime();
    m_actionCooldown = std::fmax(m_actionCooldown - frameTime, 0.0f);
    // An action may change the frame time (an effect's slow motion); the rest of the step does not.
    // An entity without control tables has nothing bound.
    if (m_controls.IsMade() && HandleControlBlock(multiplier)) frameTime = GetFrameTime();
    ApplyAdditiveVelocity(frameTime);
    IntegrateMovement(frameTime);
    SyncActorPose();
    FollowParent();
    // Direct moves write the position, so the velocity is read off the change once all the moves
    // above are done. IntegrateMovement does not add it to the position for this type.
    if (m_movementType == static_cast<int32_t>(MovementType::Direct)) m_velocity = m_position - m_stepStartPosition;
    UpdateTrail(frameTime);
    KeepFiniteMotion(position, velocity, rotation);
}

// Applies the rotation offset first and the entity's rotation after it. Side and up use the same
// facing with one angle a quarter turn less.
void CEntity::RecomputeDirections() {
    const CVector3 facing = TurnByAngles({0, 0, 1}, m_rotationOffset);
    m_forward = TurnByAngles(facing, m_rotation);
    m_side = TurnByAngles(facing, m_rotation - CVector3(kHalfPi, 0, 0));
    m_up = TurnByAngles(facing, m_rotation - CVector3(0, kHalfPi, 0));
}

// A bullet uses its own multiplier alone. For an NPC two are multiplied: 1.5 and 2 give 3.
float CEntity::SpeedFactor() const {
    if (m_kind == KindNumber(EntityKind::Bullet)) return m_bulletSpeedMultiplier;
    const bool enemy = m_kind == KindNumber(EntityKind::NPC);
    return m_speedMultiplier * (enemy ? m_enemySpeedMultiplier : 1.0f);
}

// A joystick or pad rests slightly off centre; the keyboard and touch never do.
ControlState CEntity::DeadZonedControls() const {
    // Works on a copy, so the stored controls keep their raw values.
    ControlState now = m_controls->current;
    const bool stick = InputDevice == kJoystickDevice || InputDevice == kPadDevice;
    if (m_kind != KindNumber(EntityKind::Player) || !stick) return now;
    for (int32_t axis = 0; axis < 4; ++axis) {
        ApplyDeadZone(&now.sticks[axis], axis < 2 ? kMovementDeadZone : kSecondStickActive);
    }
    return now;
}

// Only the entries bound to an action are handled; an entity with none bound has nothing to do.
bool CEntity::HandleControlBlock(float multiplier) {
    // The tests below take 0 as not bound, so Unused must keep the code 0.
    static_assert(ActionCode(EntityAction::Unused) == 0);
    const int32_t* const block = ReadControls().block;
    const auto bound = [block](int32_t entry) { return block[entry] != 0; };
    // One pass without a branch: any code not 0 leaves a bit.
    int32_t anyBound = 0;
    for (int32_t entry = 0; entry < kFirstButtonEntry + kControlButtons; ++entry) anyBound |= block[entry];
    if (anyBound == 0) return false;
    const ControlState now = DeadZonedControls();
    const ControlState& before = ReadControls().previous;
    const CVector2 movement(now.sticks[0], now.sticks[1]), movementBefore(before.sticks[0], before.sticks[1]);
    const CVector2 second(now.sticks[2], now.sticks[3]), secondBefore(before.sticks[2], before.sticks[3]);
    // Two entries share a stick axis, the even one for its positive side: entries 2 and 3 both
    // read axis 1. They are handed on whether pressed or not, because the accelerated and eased
    // moves brake in the calls that are not pressed.
    for (int32_t entry = 0; entry < 4; ++entry) {
        if (!bound(entry)) continue;
        const float value = now.sticks[entry / 2], previous = before.sticks[entry / 2];
        const bool pressed = entry % 2 == 0 ? value > kStickActive : value < -kStickActive;
        HandleAction(block[entry], value, previous, multiplier, movement, movementBefore, pressed);
    }
    for (int32_t entry = 4; entry < 8; ++entry) {
        if (!bound(entry)) continue;
        const float value = now.sticks[entry / 2], previous = before.sticks[entry / 2];
        const bool beyond = entry % 2 == 0 ? value > kSecondStickActive : value < -kSecondStickActive;
        // Unlike the first stick, these entries call HandleAction only while the stick is beyond
        // the limit.
        if (beyond) HandleAction(block[entry], value, previous, multiplier, second, secondBefore, true);
    }
    // Pad entries come in pairs too: entry 10 wants 1 on pad axis 1 and entry 11 wants -1 there.
    for (int32_t entry = 8; entry < kControlAxisEntries; ++entry) {
        if (!bound(entry)) continue;
        const int32_t wanted = entry % 2 == 0 ? 1 : -1;
        const int32_t axis = (entry - 8) / 2;
        if (now.pad[axis] != wanted) continue;
        HandleAction(block[entry], static_cast<float>(wanted), static_cast<float>(before.pad[axis]),
                     multiplier, movement, movementBefore, true);
    }
    // While a weapon's auto-fire time is above 0, its bound buttons count as pressed without any
    // input.
    const bool autoFiring = m_kind == KindNumber(EntityKind::Weapon) && m_autoFireTime > 0;
    for (int32_t button = 0; button < kControlButtons; ++button) {
        if (!bound(kFirstButtonEntry + button)) continue;
        const float value = now.buttons[button], previous = before.buttons[button];
        // A button at rest in both frames is skipped. In the frame after a press the previous
        // value still lets it through, which gives the action one call with pressed false.
        if (value <= kButtonActive && previous <= kButtonActive && !autoFiring) continue;
        HandleAction(block[kFirstButtonEntry + button], value, previous, multiplier, movement, movementBefore,
                     value > kButtonActive || autoFiring);
    }
    // True means that something is bound, not that an action ran. The caller then reads the frame
    // time again.
    return true;
}

// The options switch the additive velocity per axis. The forward part below applies whether or not
// m_additiveVelocityOn is set.
[[gnu::hot]] void CEntity::ApplyAdditiveVelocity(float frameTime) {
    if (m_additiveVelocityOn) {
        if (m_controlOptions[0]) m_position.x += m_additiveVelocity.x * frameTime;
        if (m_controlOptions[1]) m_position.y += m_additiveVelocity.y * frameTime;
        if (m_controlOptions[2]) m_position.z += m_additiveVelocity.z * frameTime;
    }
    m_position += m_forward * (m_additiveForwardVelocity * frameTime);
}

[[gnu::hot]] void CEntity::IntegrateMovement(float frameTime) {
    const float damping = (UsesTwoDimensionalPhysics() && m_modelInfo) ? m_modelInfo->m_linearDamping : m_damping;
    // A damping of more than a frame's worth would turn the motion round and make it grow.
    const float kept = std::clamp(1.0f - frameTime * damping, 0.0f, 1.0f);
    // With a damping of 2 and a frame of 0.1 seconds, 0.8 of the motion is kept. This happens for
    // every movement type, before the return below.
    m_velocity = m_velocity * kept;
    m_angularVelocity = m_angularVelocity * kept;
    const auto type = static_cast<MovementType>(m_movementType);
    // The other types have already written their position, and integrating as well would move them
    // twice.
    if (type != MovementType::Accelerated && type != MovementType::AcceleratedScaled && type != MovementType::Eased) {
        return;
    }
    // The limits come before the move, so a frame covers no more than Max Speed allows. The
    // acceleration in HandleAction relies on this cut.
    m_angularVelocity = LimitedLength(m_angularVelocity, m_turnRate);
    m_velocity = LimitedLength(m_velocity, m_maxSpeed);
    m_position += m_velocity * frameTime;
    m_rotation.AddAnglesInPlace(m_angularVelocity);
}

[[gnu::hot]] void CEntity::SyncActorPose() {
    if (!m_actor) return;
    const auto turn = [this] { return PoseFromAngles(m_rotation + m_rotationOffset); };
    physics::Mat34 pose = m_lastActorTurn.Get(m_rotation, m_rotationOffset, turn);
    CVector3 at = m_position;
    if (m_modelInfo) {
        const CVector3 offset = m_modelInfo->GetCollisionOffset();
        // The collision offset is scaled per axis: 0.5 at a scale of 2 shifts the actor by 1. A
        // model's scale takes the place of the entity's own.
        const CVector3 scale = m_model ? m_model->m_scale : m_scale;
        at += CVector3(offset.x * scale.x, offset.y * scale.y, offset.z * scale.z);
    }
    pose.translation = {at.x, at.y, at.z};
    m_actor->SetGlobalPose(pose);
}

[[gnu::hot]] void CEntity::FollowParent() {
    // The two flags are tested apart, so an entity can take its position from the attachment and
    // keep its own rotation, or the reverse.
    if (!m_parent) return;
    if (m_attachmentFlags & kAttachPosition) GetWorldPosition(m_position);
    if (m_attachmentFlags & kAttachRotation) GetWorldRotation(m_rotation);
}

[[gnu::hot]] void CEntity::UpdateTrail(float frameTime) {
    m_trailTimer -= frameTime;
    // Adds at most one point per call and restarts the full interval, so a long frame does not add
    // several. The newest point is at index 0.
    if (m_trailTimer > 0) return;
    m_trailCount = std::min(m_trailCount + 1, kTrailLimit);
    m_trailTimer = kTrailInterval;
    PushFront(m_trail, m_position);
}

[[gnu::hot]] void CEntity::KeepFiniteMotion(const CVector3& position, const CVector3& velocity,
                                           const CVector3& rotation) {
    // The motion is nearly always finite, and then every value stays.
    const float residue = FiniteResidue(m_position) + FiniteResidue(m_velocity) + FiniteResidue(m_rotation) +
                          FiniteResidue(m_angularVelocity);
    // A NaN is not equal to 0, so one bad component is enough to reach the slower check of each
    // value.
    if (residue == 0.0f) return;
    auto keep = [](CVector3& now, const CVector3& before) {
        auto component = [](float& value, float fallback) {
            // The saved value can itself be infinite or NaN, and then 0 is used. Finite components
            // keep their new values.
            if (!std::isfinite(value)) value = std::isfinite(fallback) ? fallback : 0.0f;
        };
        component(now.x, before.x);
        component(now.y, before.y);
        component(now.z, before.z);
    };
    keep(m_position, position);
    keep(m_velocity, velocity);
    keep(m_rotation, rotation);
    // The caller passes no saved angular velocity, so one bad component clears the whole vector.
    if (!IsFiniteVector(m_angularVelocity)) m_angularVelocity = {0, 0, 0};
}
