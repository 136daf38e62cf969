/*
 * Decides when a fire step of an NPC's program shoots. Each step waits out a countdown kept per
 * weapon slot, then checks the angle, the distance and, if asked, team mates in the line of fire.
 * A clear shot triggers the weapons bound to the fire button and draws the next countdown. A
 * refused shot leaves the countdown run out, so the checks are made again at the next call.
 */
#include <algorithm>
#include <cmath>

#include "basics/frame_time.h"
#include "basics/random_range.h"
#include "basics/vector_helpers.h"
#include "game/definitions/weapon_def.h"
#include "game/entities/entity_action.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/kinds/npc.h"
#include "game/kinds/player.h"
#include "game/kinds/weapon.h"

namespace {

// A cosine: team mates within about 32 degrees of the aim count as in the way.
constexpr float kFriendCone = 0.85f;
// A team mate blocks only when 1.2 times its distance is below the weapon's range: at distance 10
// the range must exceed 12.
constexpr float kFriendRangeMargin = 1.2f;
constexpr float kNoHostileDistance = 99999.9f;

CVector3 PositionOf(const CEntity& entity) {
    CVector3 position;
    entity.GetWorldPosition(position);
    return position;
}

CVector3 AimOf(const CEntity& weapon) {
    CVector3 rotation;
    weapon.GetWorldRotation(rotation);
    // The weapon's own offset turns the forward direction +Z first and the world rotation turns
    // the result; swapping the two would give another aim.
    return NormaliseVector3(TurnByAngles(TurnByAngles({0, 0, 1}, weapon.GetRotationOffset()), rotation));
}

float AngleBetween(const CVector3& aim, const CVector3& toTarget) {
    // In radians. Rounding can push the product of two unit vectors slightly past 1, where acos
    // gives NaN, hence the clamp.
    return std::acos(std::clamp(DotProduct(aim, NormaliseVector3(toTarget)), -1.0f, 1.0f));
}

int32_t TargetingTeamOf(const CEntity& entity) {
    if (const auto* npc = dynamic_cast<const NPC*>(&entity)) return npc->GetTargetingTeam();
    if (const auto* player = dynamic_cast<const Player*>(&entity)) return player->GetTargetingTeam();
    return 0;
}

bool IsTargetable(const CEntity& entity) {
    const int32_t kind = entity.GetKind();
    const bool targeted = kind == KindNumber(EntityKind::NPC) || kind == KindNumber(EntityKind::Player);
    return targeted && entity.IsEnabled() && entity.GetModel();
}

}  // namespace

// The step's target serves twice: as the weapon slot whose aim and countdown are used, and as the
// fire button whose weapons are triggered.
void NPCMovement::Fire(const MovementStep& step) {
    const int32_t slot = step.target;
    const CEntity* weapon = m_owner->GetWeapon(slot);
    if (!weapon) return;
    float& countdown = m_fireCountdowns[slot];
    if (countdown > 0) {
        // The call that brings the countdown to zero or below does not shoot. With 0.01 left and a
        // frame of 0.016 it ends at -0.006, and the next call may fire.
        countdown -= GetFrameTime();
        return;
    }
    if (!ShotIsClear(step, *weapon)) return;
    TriggerWeaponsOf(step.target);
    countdown = RandomRange(step.rangeMinimum, step.rangeMaximum);
}

// The aim must be within "Max Angle" of the enemy and the enemy within "Proximity"; without an
// enemy the hostiles in view stand for it. "Avoid Team" holds fire while a team mate is in the way.
bool NPCMovement::ShotIsClear(const MovementStep& step, const CEntity& weapon) const {
    // A limit of zero or less switches that check off.
    const float maxAngle = step.vector.y, proximity = step.vector.z;
    const CVector3 from = PositionOf(*m_owner), aim = AimOf(weapon);
    const auto* armed = dynamic_cast<const Weapon*>(&weapon);
    const WeaponDef* definition = armed ? armed->GetDefinition() : nullptr;
    // A range of zero means that no team mate can block the shot, because no distance is below it.
    const float range = definition ? definition->GetFireRange() : 0.0f;
    if (step.option && FriendInTheWay(from, aim, range)) return false;
    // With no current enemy and no target found, the distance keeps this large value, so an
    // ordinary proximity limit holds fire while the angle of zero passes.
    float angle = 0, distance = kNoHostileDistance;
    if (const CEntity* enemy = m_owner->GetCurrentEnemy()) {
        angle = AngleBetween(aim, PositionOf(*enemy) - from);
        distance = Distance3D(from, PositionOf(*enemy));
    } else if (g_pEntityManager) {
        float smallestDot = 1.0f;
        const int32_t team = m_owner->GetTargetingTeam();
        for (int32_t i = 0; i < g_pEntityManager->GetSlotCount(); ++i) {
            const CEntity* other = g_pEntityManager->GetEntity(i);
            if (!other || other == m_owner || !IsTargetable(*other)) continue;
            const int32_t otherTeam = TargetingTeamOf(*other);
            if (otherTeam == team || otherTeam == kUntargetedNPCTeam) continue;
            const CVector3 toOther = PositionOf(*other) - from;
            smallestDot = std::min(smallestDot, DotProduct(aim, NormaliseVector3(toOther)));
            distance = std::min(distance, toOther.Length());
        }
        angle = std::acos(std::clamp(smallestDot, -1.0f, 1.0f));
    }
    if (maxAngle > 0 && angle > maxAngle) return false;
    return !(proximity > 0 && distance > proximity);
}

bool NPCMovement::FriendInTheWay(const CVector3& from, const CVector3& aim, float range) const {
    if (!g_pEntityManager) return false;
    for (int32_t i = 0; i < g_pEntityManager->GetSlotCount(); ++i) {
        const auto* other = dynamic_cast<const NPC*>(g_pEntityManager->GetEntity(i));
        // The shooter itself, disabled NPCs and those without a model never block. Players are not
        // looked at, since the cast admits NPCs only.
        if (!other || other == m_owner || !other->IsEnabled() || !other->GetModel()) continue;
        if (other->GetTargetingTeam() != m_owner->GetTargetingTeam()) continue;
        const CVector3 toOther = PositionOf(*other) - from;
        if (DotProduct(aim, NormaliseVector3(toOther)) >= kFriendCone &&
            kFriendRangeMargin * toOther.Length() < range) {
            return true;
        }
    }
    return false;
}

void NPCMovement::TriggerWeaponsOf(int32_t fireButton) {
    const int32_t action = FireButtonAction(fireButton);
    for (int32_t slot = 0; slot < kEntityWeaponSlots; ++slot) {
        auto* weapon = dynamic_cast<Weapon*>(m_owner->GetWeapon(slot));
        // Goes through all slots, so one step can set off several weapons that share the button.
        if (weapon && weapon->ControlBlock()[kFirstButtonEntry] == action) weapon->Trigger();
    }
}
