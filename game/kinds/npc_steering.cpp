/*
 * Turns points and directions into wishes for the steps that follow, flee from or line up with an
 * enemy. The enemy steps take a delayed position from DelayedEnemyPosition, then set a direction
 * for NPCs that simply move, and a turn and throttle from SteerTowards for those that rotate.
 * Without a current enemy they leave the wish empty. Chasing, evading and turning also set
 * steersAtTarget, which lets the update take back a turn that overshoots.
 */
#include <algorithm>
#include <cmath>

#include "basics/angles.h"
#include "basics/vector_helpers.h"
#include "engine/model_info/model_info.h"
#include "game/kinds/ai_type.h"
#include "game/kinds/npc.h"
#include "platform/os/saturating_cast.h"

namespace {

constexpr float kHalfPi = kPi / 2;
constexpr float kHistoryInterval = 0.1f;
// How far ahead HeadAlong puts its point, so that a bare direction can be steered at like a place.
constexpr float kSteeringDistance = 100.0f;

float Sign(float value) { return value > 0 ? 1.0f : (value < 0 ? -1.0f : 0.0f); }

float& Axis(CVector3& v, int32_t axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

}  // namespace

CVector3 NPCMovement::OwnerPosition() const {
    CVector3 position;
    m_owner->GetWorldPosition(position);
    return position;
}

CVector3 NPCMovement::Facing() const {
    CVector3 rotation;
    m_owner->GetWorldRotation(rotation);
    // The rotation offset is applied to +z first and the world rotation second; SideVector and
    // SteerTowards keep the same order.
    return TurnByAngles(TurnByAngles({0, 0, 1}, m_owner->GetRotationOffset()), rotation);
}

CVector3 NPCMovement::SideVector() const {
    CVector3 rotation;
    m_owner->GetWorldRotation(rotation);
    const CVector3 facing = TurnByAngles({0, 0, 1}, m_owner->GetRotationOffset());
    // Taking a quarter turn off the pitch tips the facing up, which gives the up vector.
    // Unrotated, facing is +z and up is +y, so their cross product is -x, the owner's left.
    const CVector3 up = TurnByAngles(facing, rotation - CVector3(0, kHalfPi, 0));
    CVector3 side;
    CrossProduct(&side, TurnByAngles(facing, rotation), up);
    return side;
}

// Increasing yaw turns the facing towards the owner's right and increasing pitch tips it down,
// so a point to the right asks for +yaw and a point above for -pitch.
void NPCMovement::SteerTowards(const CVector3& point, float& throttle, CVector3& turn) const {
    const CVector3 toPoint = point - OwnerPosition();
    const CVector3 facing = Facing();
    CVector3 rotation;
    m_owner->GetWorldRotation(rotation);
    const CVector3 right = -SideVector();
    const CVector3 up =
        TurnByAngles(TurnByAngles({0, 0, 1}, m_owner->GetRotationOffset()), rotation - CVector3(0, kHalfPi, 0));
    // Only the side counts, not the angle: each turn component is -1, 0 or 1, and roll is left at
    // 0.
    turn = {Sign(DotProduct(toPoint, right)), 0, 0};
    const CModelInfo* info = m_owner->GetModelInfo();
    if (info && info->m_physics2D) {
        const float cosine = DotProduct(NormaliseVector3(toPoint), NormaliseVector3(facing));
        // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp. Points
        // less than 90 degrees off the facing give forward throttle, others backward; 2D models
        // return before any pitch is set.
        throttle = std::acos(std::clamp(cosine, -1.0f, 1.0f)) < kHalfPi ? 1.0f : -1.0f;
        return;
    }
    turn.y = -Sign(DotProduct(toPoint, up));
    throttle = DotProduct(toPoint, facing) > 0 ? 1.0f : -1.0f;
}

// The enemy as the NPC saw it a reaction time ago: one history entry per 0.1 s, never older
// than the entries the enemy has recorded.
CVector3 NPCMovement::DelayedEnemyPosition(int32_t index, const MovementStep& step) const {
    const CEntity& enemy = *m_owner->GetCurrentEnemy();
    if (enemy.GetHealth() <= 0) return enemy.GetStartPosition();
    CVector3 present;
    enemy.GetWorldPosition(present);
    if (step.rangeMinimum < 0.1f || enemy.GetTrailCount() == 0) return present;
    // A reaction time of 0.35 s gives entry 3. If the enemy has only two entries the clamp takes
    // entry 1, the last; the count is above zero here, so the upper bound is never negative.
    const int32_t entry = os::TruncateToInt32(m_stepValues[index] / kHistoryInterval);
    return enemy.GetTrailPoint(std::clamp(entry, 0, std::min(enemy.GetTrailCount(), kTrailPoints) - 1));
}

void NPCMovement::HeadFor(const CVector3& point, StepWish& wish) const {
    wish.target = point;
    wish.direction = NormaliseVector3(point - OwnerPosition());
    SteerTowards(point, wish.throttle, wish.turn);
}

void NPCMovement::HeadAlong(const CVector3& direction, StepWish& wish) const {
    wish.direction = NormaliseVector3(direction);
    wish.target = OwnerPosition() + wish.direction * kSteeringDistance;
    SteerTowards(wish.target, wish.throttle, wish.turn);
}

void NPCMovement::ChaseEnemy(int32_t index, const MovementStep& step, StepWish& wish) const {
    if (!m_owner->GetCurrentEnemy()) return;
    HeadFor(DelayedEnemyPosition(index, step), wish);
    wish.steersAtTarget = true;
}

// Away from the enemy, steering at the point as far beyond the NPC as the enemy is before it.
void NPCMovement::EvadeEnemy(int32_t index, const MovementStep& step, StepWish& wish) const {
    if (!m_owner->GetCurrentEnemy()) return;
    const CVector3 position = OwnerPosition();
    // With the NPC at x = 10 and the enemy at 4, away is 6 and the target is 16.
    const CVector3 away = position - DelayedEnemyPosition(index, step);
    wish.direction = NormaliseVector3(away);
    wish.target = position + away;
    SteerTowards(wish.target, wish.throttle, wish.turn);
    wish.steersAtTarget = true;
}

void NPCMovement::TurnTowardsEnemy(int32_t index, const MovementStep& step, StepWish& wish) const {
    if (!m_owner->GetCurrentEnemy()) return;
    HeadFor(DelayedEnemyPosition(index, step), wish);
    // Without throttle, this step only turns an NPC that rotates and moves.
    wish.throttle = 0;
    wish.steersAtTarget = true;
}

void NPCMovement::MatchEnemy(int32_t index, const MovementStep& step, StepWish& wish) const {
    if (!m_owner->GetCurrentEnemy()) return;
    // Gives 0, 1 or 2 for x, y or z, which needs the three match types to have consecutive codes.
    const int32_t axis = step.type - AITypeCode(AIType::MatchX);
    CVector3 enemy = DelayedEnemyPosition(index, step);
    CVector3 position = OwnerPosition();
    const float proximity = step.vector.x;
    const float own = Axis(position, axis), theirs = Axis(enemy, axis);
    CVector3 target = position;
    // Keeps the NPC on its own side of the enemy, at the proximity. With the enemy at 4 and a
    // proximity of 2, an NPC at 10 heads down to 6, one at 5 backs up to 6, and one at 0 heads up
    // to 2.
    Axis(target, axis) = own > theirs ? theirs + proximity : theirs - proximity;
    CVector3 along{0, 0, 0};
    // Exactly on the target the sign is 0, so no direction is wished for.
    Axis(along, axis) = Sign(Axis(target, axis) - own);
    wish.target = target;
    wish.direction = along;
    SteerTowards(target, wish.throttle, wish.turn);
}
