/*
 * Turns one movement step of an NPC into a wish for the frame: a direction, a point to head for,
 * or a turn. MakeWish picks the helper by the step's type and the helper fills the caller's
 * StepWish. Timed steps keep a point and a timer per step index, and splines and swings keep a
 * follower or flags there too, so an index must mean the same step from one frame to the next.
 * Spline steps also run behaviours around the movement itself.
 */
#include <algorithm>
#include <cmath>

#include "basics/angles.h"
#include "basics/frame_time.h"
#include "basics/random_range.h"
#include "basics/vector_helpers.h"
#include "game/behaviours/behaviour_manager.h"
#include "game/entities/entity_action.h"
#include "game/game_globals.h"
#include "game/game_state.h"
#include "game/kinds/ai_type.h"
#include "game/kinds/npc.h"
#include "game/systems/spline.h"
#include "game/systems/spline_follower.h"
#include "game/systems/system_manager.h"
#include "platform/gfx/math/math_quaternion.h"
#include "platform/os/crt_random.h"

namespace {

// A point this far along a random heading is in practice not reached before the timer runs out, so
// the NPC keeps one direction until then.
constexpr float kFarAway = 99999.9f;
// Part of the maximum speed that an accelerated NPC at rest advances along a spline.
constexpr float kIdleSplineStep = 0.003f;

enum class Plane : int32_t { XYZ = 0, XY = 1, XZ = 2, YZ = 3, X = 4, Y = 5, Z = 6 };

// Which coordinates a step's "Plane" lets change.
CVector3 PlaneMask(int32_t plane) {
    switch (static_cast<Plane>(plane)) {
        case Plane::XYZ:
            return {1, 1, 1};
        case Plane::XY:
            return {1, 1, 0};
        case Plane::XZ:
            return {1, 0, 1};
        case Plane::YZ:
            return {0, 1, 1};
        case Plane::X:
            return {1, 0, 0};
        case Plane::Y:
            return {0, 1, 0};
        case Plane::Z:
            return {0, 0, 1};
    }
    // A number outside 0 to 6 matches no case and masks every coordinate to zero, so the step's
    // offsets vanish.
    return {0, 0, 0};
}

CVector3 Masked(const CVector3& v, const CVector3& mask) { return {v.x * mask.x, v.y * mask.y, v.z * mask.z}; }

// Three offsets in [minimum, maximum], each kept with even chances.
CVector3 ScatterOffsets(float minimum, float maximum) {
    CVector3 offsets{RandomRange(minimum, maximum), RandomRange(minimum, maximum), RandomRange(minimum, maximum)};
    for (float* offset : {&offsets.x, &offsets.y, &offsets.z}) {
        // Remainders 0 and 1 drop the offset. The three draws are independent, so about one time
        // in eight all of them are dropped and the point does not move.
        if (os::Random() % 4 < 2) *offset = 0;
    }
    return offsets;
}

float RandomAngle() { return RandomRange(0, kTwoPi); }

// The dot product of two unit quaternions is the cosine of half the angle between the rotations,
// so the result is that half angle: a quarter turn about one axis measures about 0.785. The clamp
// is needed because rounding can push the product just past 1, where acos gives NaN.
float QuaternionAngle(const CVector3& a, const CVector3& b) {
    const gfx::Quaternion p = gfx::QuaternionRotationYawPitchRoll(a.x, a.y, a.z);
    const gfx::Quaternion q = gfx::QuaternionRotationYawPitchRoll(b.x, b.y, b.z);
    const float dot = p.x * q.x + p.y * q.y + p.z * q.z + p.w * q.w;
    return std::acos(std::clamp(dot, -1.0f, 1.0f));
}

// Runs the behaviours bound to one slot in a fixed order: the spline's, the NPC's, then the game
// state's. The NPC is the subject of all three, and without a behaviour manager nothing runs.
void RunSplineBindings(BehaviourSlot slot, const CSystem& spline, CEntity& npc) {
    if (!g_pBehaviourManager) return;
    g_pBehaviourManager->RunBehaviour(spline.GetBehaviour(SlotNumber(slot)), &npc, nullptr);
    g_pBehaviourManager->RunBehaviour(npc.GetBehaviour(SlotNumber(slot)), &npc, nullptr);
    if (g_pGameState) g_pBehaviourManager->RunBehaviour(g_pGameState->GetBehaviour(slot), &npc, nullptr);
}

}  // namespace

// Returns true for every step type except Formation2, which passes on the answer of
// KeepFormationSlot. Fire leaves the wish untouched.
bool NPCMovement::MakeWish(int32_t index, MovementStep& step, StepWish& wish) {
    const auto type = static_cast<AIType>(step.type);
    switch (type) {
        case AIType::Fire:
            Fire(step);
            break;
        case AIType::Chase:
            ChaseEnemy(index, step, wish);
            break;
        case AIType::Evade:
            EvadeEnemy(index, step, wish);
            break;
        case AIType::MoveNegX:
        case AIType::MoveNegY:
        case AIType::MoveNegZ:
        case AIType::MoveX:
        case AIType::MoveY:
        case AIType::MoveZ: {
            // Relies on the six types being numbered in a row, negative ones first. MoveY lies 4
            // past MoveNegX, so 4 % 3 gives axis 1 (y), and being at or above MoveX makes the sign
            // positive.
            const int32_t axis = (step.type - AITypeCode(AIType::MoveNegX)) % 3;
            const float sign = type >= AIType::MoveX ? 1.0f : -1.0f;
            wish.direction = {axis == 0 ? sign : 0, axis == 1 ? sign : 0, axis == 2 ? sign : 0};
            break;
        }
        case AIType::MoveDirection:
            HeadAlong(step.vector, wish);
            break;
        case AIType::MoveForwards:
        case AIType::MoveBackwards:
            HeadAlong(type == AIType::MoveForwards ? Facing() : -Facing(), wish);
            break;
        case AIType::MoveLeft:
        case AIType::MoveRight:
            wish.direction = NormaliseVector3(type == AIType::MoveLeft ? SideVector() : -SideVector());
            break;
        case AIType::RotateNegYaw:
        case AIType::RotateNegPitch:
        case AIType::RotateNegRoll:
        case AIType::RotateYaw:
        case AIType::RotatePitch:
        case AIType::RotateRoll: {
            // The same arithmetic as for the moves: RotateNegRoll is 2 past RotateNegYaw, which
            // gives axis 2 with a negative amount. Here rangeMinimum holds the size of the turn.
            const int32_t axis = (step.type - AITypeCode(AIType::RotateNegYaw)) % 3;
            const float amount = type >= AIType::RotateYaw ? step.rangeMinimum : -step.rangeMinimum;
            wish.turn = {axis == 0 ? amount : 0, axis == 1 ? amount : 0, axis == 2 ? amount : 0};
            break;
        }
        case AIType::TurnTowards:
            TurnTowardsEnemy(index, step, wish);
            break;
        case AIType::MatchX:
        case AIType::MatchY:
        case AIType::MatchZ:
            MatchEnemy(index, step, wish);
            break;
        case AIType::Scatter:
            Scatter(index, step, wish);
            break;
        case AIType::MoveRandom:
            MoveRandomly(index, step, wish);
            break;
        case AIType::Deviate2:
            Deviate(index, step, wish);
            break;
        case AIType::FollowSpline:
            FollowSpline(index, step, wish);
            break;
        case AIType::Formation2:
            return KeepFormationSlot(wish);
        case AIType::Swing:
            Swing(index, step, wish);
            break;
        default:
            // Types without a case above, unknown numbers included, end up here.
            ActAtOnce(index, step, wish);
            break;
    }
    return true;
}

// Callers choose a new point when the timer is at or below zero before they call this, so a timer
// that runs out here takes effect on the next frame.
void NPCMovement::HeadForStepPoint(int32_t index, StepWish& wish) {
    HeadFor(m_stepPoints[index], wish);
    m_stepTimers[index] -= GetFrameTime();
}

void NPCMovement::Scatter(int32_t index, const MovementStep& step, StepWish& wish) {
    if (m_stepTimers[index] <= 0) {
        // The new point is measured from where the NPC is now, with vector.x and vector.y as the
        // limits of the offsets. It is held for one second.
        m_stepPoints[index] =
            OwnerPosition() + Masked(ScatterOffsets(step.vector.x, step.vector.y), PlaneMask(step.option));
        m_stepTimers[index] = 1.0f;
    }
    HeadForStepPoint(index, wish);
}

void NPCMovement::MoveRandomly(int32_t index, const MovementStep& step, StepWish& wish) {
    if (m_stepTimers[index] <= 0) {
        const float yaw = RandomAngle(), pitch = RandomAngle(), roll = RandomAngle();
        // Three random angles give an up vector in an arbitrary direction, and the mask then
        // removes the coordinates the step may not change. With option 1 (XY) the z part becomes
        // 0, so the far point keeps the NPC's own z.
        const CVector3 heading = Masked(CVector3(yaw, pitch, roll).UpFromAngles(), PlaneMask(step.option));
        m_stepPoints[index] = OwnerPosition() + heading * kFarAway;
        m_stepTimers[index] = RandomRange(step.vector.x, step.vector.y);
    }
    HeadForStepPoint(index, wish);
}

void NPCMovement::Deviate(int32_t index, const MovementStep& step, StepWish& wish) {
    if (m_stepTimers[index] <= 0) {
        // Adds to the old point instead of starting from the NPC, so deviations build up over
        // time. The offsets lie between vector.z and rangeMinimum because vector.x and vector.y
        // already hold the limits of the timer.
        m_stepPoints[index] += Masked(ScatterOffsets(step.vector.z, step.rangeMinimum), PlaneMask(step.option));
        m_stepTimers[index] = RandomRange(step.vector.x, step.vector.y);
    }
    HeadForStepPoint(index, wish);
}

void NPCMovement::FollowSpline(int32_t index, const MovementStep& step, StepWish& wish) {
    const CSystem* system = g_pSystemManager ? g_pSystemManager->FindSystem(step.target) : nullptr;
    const auto* spline = dynamic_cast<const Spline*>(system);
    // The cast gives null for a null system as well as for one of another class, so this one test
    // covers a missing manager, a missing target and a target that is no spline. The wish then
    // stays as it was.
    if (!spline) return;
    std::unique_ptr<CSplineFollower>& follower = m_stepFollowers[index];
    // Made on first use and kept for the step, so the place on the path survives between frames,
    // while the spline and end mode are set again each time.
    if (!follower) follower = std::make_unique<CSplineFollower>();
    follower->SetSpline(spline);
    follower->SetEndMode(step.option);
    NPC& npc = *m_owner;
    RunSplineBindings(BehaviourSlot::NPCMovementSystem, *spline, npc);
    const auto entityMovement = static_cast<MovementType>(npc.m_movementType);
    // Other movement types cover maximum speed times frame time: a speed of 6 over 0.02 seconds
    // gives 0.12. The accelerated types use the length of the velocity itself. At rest that would
    // be 0 and the follower would be given no distance, so 0.003 of the maximum speed is used,
    // 0.03 for a maximum of 10.
    float distance = GetFrameTime() * npc.m_maxSpeed;
    if (entityMovement == MovementType::Accelerated || entityMovement == MovementType::AcceleratedScaled) {
        const float speed = npc.GetVelocity().Length();
        distance = speed > 0 ? speed : npc.m_maxSpeed * kIdleSplineStep;
    }
    follower->Advance(OwnerPosition(), distance);
    // A stopped follower gives no point to head for. Only the behaviours of this slot run, and
    // those of the last slot are skipped.
    if (follower->IsStopped()) {
        RunSplineBindings(BehaviourSlot::NPCMovementGameState, *spline, npc);
        return;
    }
    HeadFor(follower->GetPosition(), wish);
    wish.throttle = 1.0f;
    wish.steersAtTarget = true;
    RunSplineBindings(BehaviourSlot::NPCMovementEntity, *spline, npc);
}

// Sways along the direction and its mirror in x, turning back each time the NPC has swung
// past the angle range from where it started.
void NPCMovement::Swing(int32_t index, const MovementStep& step, StepWish& wish) {
    const CVector3 swung = m_swingFlags[index] ? step.vector : CVector3(-step.vector.x, step.vector.y, step.vector.z);
    wish.direction = NormaliseVector3(swung);
    CVector3 rotation;
    m_owner->GetWorldRotation(rotation);
    const bool withinRange = QuaternionAngle(m_owner->m_startRotation, rotation) < step.rangeMinimum;
    // Turns back only on the frame that leaves the range. With a limit of 0.5 and angles of 0.4,
    // 0.6 and 0.7, the flag flips at 0.6 and not at 0.7; without the remembered range flag it
    // would flip on every frame spent outside.
    if (m_rangeFlags[index] && !withinRange) m_swingFlags[index] ^= 1;
    m_rangeFlags[index] = withinRange ? 1 : 0;
}
