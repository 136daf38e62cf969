/*
 * Runs one frame of an NPC's current state. Each step that is not empty makes a wish, which is
 * weighted and merged into one direction, turn and throttle; IssueActions then hands these to the
 * owner as ordinary actions. Only after that can CorrectTurn and LandOnSlot work, since they
 * compare the owner's rotation and position from before and after the actions. DrawStepValue keeps
 * the wandering reaction times that the enemy-following steps use.
 */
#include <algorithm>
#include <cmath>

#include "basics/angles.h"
#include "basics/random_range.h"
#include "basics/vector_helpers.h"
#include "game/entities/entity_action.h"
#include "game/kinds/ai_type.h"
#include "game/kinds/npc.h"
#include "game/systems/npc_formation.h"
#include "platform/os/crt_random.h"

namespace {

// Weighted wishes no larger than this are dropped, and a step weighted no higher has no say in the
// slot landing.
constexpr float kSmallest = 0.0001f;
constexpr float kValueDrift = 0.01f;
// Slot points this close are one slot.
constexpr float kSlotReach = 0.1f;
enum AreaReaction : int32_t { kReflectAtArea = 3, kBounceAtArea = 4, kTurnQuarterAtArea = 5 };

float& Axis(CVector3& v, int32_t axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// Zero is opposite to nothing, so an axis without a turn is never corrected.
bool StrictlyOpposite(float a, float b) { return (a > 0 && b < 0) || (a < 0 && b > 0); }

// Turn components keep their sign: a wish to turn by -1 stays a turn the negative way.
CVector3 WeightedTurn(const CVector3& turn, float weighting) {
    return {AngleDifference(turn.x * weighting, 0), AngleDifference(turn.y * weighting, 0),
            AngleDifference(turn.z * weighting, 0)};
}

}  // namespace

void NPCMovement::Update() {
    NPC& npc = *m_owner;
    if (!npc.IsActive() || !npc.IsEnabled()) return;
    // The state whose steps run this frame, even when one of them changes it.
    const int32_t state = GetCurrentState();
    CVector3 direction{0, 0, 0}, turn{0, 0, 0}, correctionTarget{0, 0, 0};
    float throttle = 0;
    bool correctsTurn = false;
    SlotLanding landing;
    for (int32_t index = 0; index < kStepsPerState; ++index) {
        MovementStep& step = m_states[state].steps[index];
        // Drawn before the empty-step test, so the value of an empty step wanders too and uses up
        // random numbers like the others.
        DrawStepValue(index, step);
        if (step.type == AITypeCode(AIType::None)) continue;
        StepWish wish;
        // Ending here drops what the earlier steps wished for: no action is issued and neither
        // correction runs. What those steps did at once stays done.
        if (!MakeWish(index, step, wish)) return;
        ReactAtActiveArea();
        landing.Note(step, wish);
        const CVector3 weighted = wish.direction * step.weighting;
        if (weighted.Length() > kSmallest) {
            direction += weighted;
            // Normalising after each step makes the order matter, as later steps weigh more. Equal
            // wishes along x, z and z give about (0.38, 0, 0.92), where a single normalisation at
            // the end would give (0.45, 0, 0.89).
            if (direction.Length() > kSmallest) direction = direction.Normalised();
        }
        const CVector3 weightedTurn = WeightedTurn(wish.turn, step.weighting);
        // Turns and throttles add up without normalising: two steps of weight 1 that both ask for
        // +1 yaw give +2.
        if (weightedTurn.Length() > kSmallest) turn += weightedTurn;
        if (std::fabs(wish.throttle * step.weighting) > kSmallest) throttle += wish.throttle * step.weighting;
        if (wish.steersAtTarget) {
            correctsTurn = true;
            correctionTarget = wish.target;
        }
    }
    // Read after the steps have run, so a jump made by a step is already part of the position and
    // is not taken for overshooting a slot.
    CVector3 rotationBefore;
    npc.GetWorldRotation(rotationBefore);
    const CVector3 positionBefore = OwnerPosition();
    IssueActions(direction, turn, throttle);
    if (correctsTurn && npc.m_npcMovementType == static_cast<int32_t>(NPCMovementType::RotateAndMove)) {
        CorrectTurn(rotationBefore, turn, correctionTarget);
    }
    if (landing.Applies()) LandOnSlot(landing, positionBefore);
}

// One weighted step that marks no slot rules out the landing for this frame, even if it asks for
// no movement. Two slot points 0.05 apart count as one and the first is kept; 0.2 apart they rule
// the landing out.
void SlotLanding::Note(const MovementStep& step, const StepWish& wish) {
    if (step.weighting <= kSmallest || step.type == AITypeCode(AIType::Fire)) return;
    if (!wish.marksSlot) {
        onlySlots = false;
    } else if (!found) {
        found = true;
        slot = wish.target;
    } else if (Distance3D(slot, wish.target) > kSlotReach) {
        onlySlots = false;
    }
}

// Put on the slot once the step has carried the NPC past it, so that it never overshoots.
void NPCMovement::LandOnSlot(const SlotLanding& landing, const CVector3& before) {
    const CVector3 after = OwnerPosition();
    // The two directions from the slot point opposite ways once it has been passed. With the slot
    // at x = 10, going from 9.5 to 10.3 gives -1 and +1, a negative product, so the NPC is put at
    // 10; stopping at 9.8 gives a positive one and nothing happens.
    if (DotProduct(NormaliseVector3(before - landing.slot), NormaliseVector3(after - landing.slot)) < 0) {
        m_owner->SetPosition(landing.slot);
    }
}

bool NPCMovement::KeepFormationSlot(StepWish& wish) const {
    const NPCFormation* formation = m_owner->GetFormation();
    if (!formation) return false;
    // HeadFor also stores the slot's position in wish.target, which SlotLanding::Note reads once
    // marksSlot is set.
    HeadFor(formation->GetSlotWorldPosition(m_formationSlot), wish);
    wish.marksSlot = true;
    return true;
}

// A reaction time that wanders a hundredth at a time within the step's range.
void NPCMovement::DrawStepValue(int32_t index, const MovementStep& step) {
    float& value = m_stepValues[index];
    // A negative value means not drawn yet; the members start at -1.
    if (value < 0) value = RandomRange(step.rangeMinimum, step.rangeMaximum);
    if (os::Random() % 2 == 0) {
        // The step down stops at the lower bound: with a range of 0.2 to 0.5, a value of 0.205
        // becomes 0.2, not 0.195. The step up stops at the upper bound in the same way.
        value = std::max(value - kValueDrift, step.rangeMinimum);
    } else {
        value = std::min(value + kValueDrift, step.rangeMaximum);
    }
}

// Called once for each step that is not empty, after its wish is made, so the owner can be turned
// back more than once in a frame. Codes other than the three named ones do nothing here.
void NPCMovement::ReactAtActiveArea() {
    NPC& npc = *m_owner;
    const int32_t action = npc.AreaRecord().areaAction;
    if (action == 0 || npc.IsInActiveArea()) return;
    if (action == kReflectAtArea || action == kTurnQuarterAtArea) npc.ReflectAtActiveArea();
    if (action == kBounceAtArea) npc.BounceAtActiveArea();
}

void NPCMovement::IssueActions(const CVector3& direction, const CVector3& turn, float throttle) {
    NPC& npc = *m_owner;
    const float multiplier = npc.SpeedFactor();
    const CVector2 still{0, 0};
    auto issue = [&](float amount, EntityAction positive, EntityAction negative) {
        if (amount == 0) return;
        const EntityAction action = amount > 0 ? positive : negative;
        npc.HandleAction(ActionCode(action), std::fabs(amount) * multiplier, 0, multiplier, still, still, true);
    };
    if (npc.m_npcMovementType == static_cast<int32_t>(NPCMovementType::Move)) {
        issue(direction.x, EntityAction::MovePlusX, EntityAction::MoveMinusX);
        issue(direction.y, EntityAction::MovePlusY, EntityAction::MoveMinusY);
        issue(direction.z, EntityAction::MovePlusZ, EntityAction::MoveMinusZ);
    } else if (npc.m_npcMovementType == static_cast<int32_t>(NPCMovementType::RotateAndMove)) {
        issue(turn.x, EntityAction::RotatePlusYaw, EntityAction::RotateMinusYaw);
        issue(turn.y, EntityAction::RotatePlusPitch, EntityAction::RotateMinusPitch);
        issue(turn.z, EntityAction::RotatePlusRoll, EntityAction::RotateMinusRoll);
        issue(throttle, EntityAction::MoveForward, EntityAction::MoveBackwards);
    }
}

// A turn that overshot the target this frame is taken back on that axis; corrections of
// several axes add up in one write.
void NPCMovement::CorrectTurn(const CVector3& rotationBefore, const CVector3& summedTurn, const CVector3& target) {
    CVector3 rotationAfter;
    m_owner->GetWorldRotation(rotationAfter);
    float unusedThrottle = 0;
    CVector3 turnNow{0, 0, 0};
    // Steers again from the new rotation; only the turn is of use here, the throttle has already
    // been issued.
    SteerTowards(target, unusedThrottle, turnNow);
    CVector3 corrected = rotationAfter, before = rotationBefore, summed = summedTurn;
    bool changed = false;
    for (int32_t axis = 0; axis < 3; ++axis) {
        // If the frame turned by +yaw and the target now asks for -yaw, the facing has swung past
        // it, so yaw goes back to its earlier angle while the other axes keep theirs.
        if (!StrictlyOpposite(Axis(turnNow, axis), Axis(summed, axis))) continue;
        Axis(corrected, axis) = Axis(before, axis);
        changed = true;
    }
    if (changed) m_owner->SetRotation(corrected);
}
