/*
 * Carries out the steps that act on the NPC at once: destroying it, switching its state or moving
 * it by an offset. ActAtOnce sends the jumping types to Jump and the rest to DestroyOrChangeState,
 * where a condition on point, time, distance or proximity decides. Destroying means setting the
 * health to zero. m_stepTimers has two uses here: elapsed time for the timer steps, and a mark
 * that the point is fixed for the point steps.
 */
#include <cfloat>

#include "basics/frame_time.h"
#include "basics/vector_helpers.h"
#include "game/kinds/ai_type.h"
#include "game/kinds/npc.h"

namespace {

constexpr float kReach = 5.0f;

}  // namespace

void NPCMovement::ActAtOnce(int32_t index, const MovementStep& step, StepWish& wish) {
    // The range test needs the jumping types to have consecutive codes in AIType, from StepX to
    // StepRight.
    if (step.type >= AITypeCode(AIType::StepX) && step.type <= AITypeCode(AIType::StepRight)) {
        Jump(step);
        return;
    }
    DestroyOrChangeState(index, step, wish);
}

void NPCMovement::DestroyOrChangeState(int32_t index, const MovementStep& step, StepWish& wish) {
    NPC& npc = *m_owner;
    switch (static_cast<AIType>(step.type)) {
        case AIType::MoveToPointOnly:
            if (ReachStepPoint(index, step, wish)) npc.SetHealth(0, true);
            break;
        case AIType::TimerOnly:
            m_stepTimers[index] += GetFrameTime();
            // The frame's time is added before the test here, but after it in ChangeStateOnTimer.
            // From zero, with a limit of 1.0 and frames of 0.5, this step fires on its second
            // frame and that one on its third.
            if (m_stepTimers[index] >= step.rangeMinimum) npc.SetHealth(0, true);
            break;
        case AIType::DistanceOnly:
            if (npc.m_distanceTravelled >= step.rangeMinimum) npc.SetHealth(0, true);
            break;
        case AIType::ChangeState:
            SwitchStateWhen(step, true);
            break;
        case AIType::ChangeStateAtPoint:
            // Without another state to go to, the step makes no wish either, so the NPC does not
            // head for the point.
            if (ChangesToAnotherState(step)) SwitchStateWhen(step, ReachStepPoint(index, step, wish));
            break;
        case AIType::ChangeStateOnTimer:
            if (!ChangesToAnotherState(step)) break;
            SwitchStateWhen(step, m_stepTimers[index] >= step.rangeMinimum);
            m_stepTimers[index] += GetFrameTime();
            break;
        case AIType::ChangeStateOnDistance:
            SwitchStateWhen(step, npc.m_distanceTravelled >= step.rangeMinimum);
            break;
        case AIType::ChangeStateOnProximity:
            // The enemy is tested first because DistanceToEnemy uses it without a null check.
            SwitchStateWhen(step, npc.GetCurrentEnemy() && DistanceToEnemy() <= step.rangeMinimum);
            break;
        default:
            break;
    }
}

bool NPCMovement::ReachStepPoint(int32_t index, const MovementStep& step, StepWish& wish) {
    // A timer of zero or less means the point is not fixed yet, and FLT_MAX marks it as fixed. An
    // enemy's position is therefore taken once, and the NPC heads for that spot even if the enemy
    // moves on.
    if (m_stepTimers[index] <= 0) {
        CVector3& point = m_stepPoints[index];
        point = step.vector;
        if (step.target >= 0 && m_owner->GetCurrentEnemy()) m_owner->GetCurrentEnemy()->GetWorldPosition(point);
        m_stepTimers[index] = FLT_MAX;
    }
    HeadFor(m_stepPoints[index], wish);
    return Distance3D(OwnerPosition(), m_stepPoints[index]) <= kReach;
}

// Refuses indices outside 0 to 3 and the current state, so a stored target can never set an
// invalid state.
bool NPCMovement::ChangesToAnotherState(const MovementStep& step) const {
    return step.target >= 0 && step.target < kMovementStates && step.target != GetCurrentState();
}

void NPCMovement::SwitchStateWhen(const MovementStep& step, bool condition) {
    if (condition && ChangesToAnotherState(step)) m_currentState = step.target;
}

float NPCMovement::DistanceToEnemy() const {
    CVector3 enemy;
    m_owner->GetCurrentEnemy()->GetWorldPosition(enemy);
    return Distance3D(OwnerPosition(), enemy);
}

// The whole offset is applied on each call, without scaling by frame time. StepDirection takes its
// length from the vector and ignores the distance.
void NPCMovement::Jump(const MovementStep& step) {
    const float distance = step.rangeMinimum;
    CVector3 offset{0, 0, 0};
    switch (static_cast<AIType>(step.type)) {
        case AIType::StepX:
            offset = {distance, 0, 0};
            break;
        case AIType::StepY:
            offset = {0, distance, 0};
            break;
        case AIType::StepZ:
            offset = {0, 0, distance};
            break;
        case AIType::StepDirection:
            offset = step.vector;
            break;
        case AIType::StepForward:
            offset = Facing() * distance;
            break;
        case AIType::StepBack:
            offset = Facing() * -distance;
            break;
        case AIType::StepLeft:
            // SideVector points to the owner's left, so left is the positive multiple and right
            // the negative one.
            offset = SideVector() * distance;
            break;
        case AIType::StepRight:
            offset = SideVector() * -distance;
            break;
        default:
            break;
    }
    m_owner->SetPosition(m_owner->GetPosition() + offset);
}
