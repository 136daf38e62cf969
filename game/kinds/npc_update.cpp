/*
 * Runs an NPC's frame: the base entity update first, then enemy choice, movement and controls, and
 * last the reaction to having left the active area. Disabled or inactive NPCs stop after the base
 * update. The area's action number decides whether the NPC leaves the level, wraps, reflects,
 * bounces or is held at the edge.
 */
#include "basics/vector_helpers.h"
#include "game/game_globals.h"
#include "game/kinds/npc.h"
#include "game/kinds/weapon.h"
#include "game/level/level_entity_link.h"
#include "game/particles/particle_emitter.h"
#include "platform/physics/actor.h"

namespace {

enum AreaAction : int32_t { kLeaveLevel = 1, kWrap = 2, kReflect = 3, kBounce = 4, kStop = 6 };

}  // namespace

[[gnu::hot]] void NPC::Update() {
    // The parent's position is taken before the copy below, so being carried by a parent does not
    // count as distance travelled.
    if (m_parent) m_parent->GetWorldPosition(m_position);
    const CVector3 before = m_position;
    // Read ahead of the base update, which may change it.
    const int32_t healthBefore = m_previousHealth;
    CEntity::Update();
    LeaveGeneratorCount(healthBefore);
    if (!IsEnabled()) StopWeaponStreams();
    if (!IsActive() || !IsEnabled()) return;
    m_movement.ResolveCurrentEnemy();
    m_movement.Update();
    UpdateAlive();
    m_distanceTravelled += Distance3D(before, m_position);
    if (!IsInActiveArea()) ActOutsideActiveArea();
    // Asked again because LeaveLevel may just have disabled the NPC.
    if (IsEnabled()) ReloadEmptyWeapons();
}

[[gnu::hot]] void NPC::UpdateAlive() { ProcessControls(false); }

void NPC::ActOutsideActiveArea() {
    switch (AreaRecord().areaAction) {
        case kLeaveLevel:
            LeaveLevel();
            break;
        case kWrap:
            WrapInActiveArea();
            break;
        case kReflect:
            ReflectAtActiveArea();
            break;
        case kBounce:
            BounceAtActiveArea();
            break;
        case kStop:
            ClampToActiveArea();
            break;
        default:
            break;
    }
}

void NPC::LeaveLevel() {
    if (m_actor) {
        m_actor->PutToSleep();
        m_actor->SetCollisionDisabled(true);
    }
    // These behaviours run while the NPC is still enabled and not yet killed or removed from the
    // level link.
    RunBehaviours(BehaviourSlot::NPCLeftActiveArea, nullptr, true);
    if (g_pLevelEntityLink) g_pLevelEntityLink->RemoveLevelEntity(*this);
    Kill();
    // Set after Kill so that this value is the one that stands.
    m_killCountdown = kKillCountdownFrames;
    SetEnabled(false);
}

void NPC::StopWeaponStreams() {
    for (CEntity* entity : m_weapons) {
        auto* weapon = dynamic_cast<Weapon*>(entity);
        // The cast gives null for an empty slot or an entity that is not a Weapon, so both are
        // passed over.
        if (weapon && weapon->GetStreamEmitter()) weapon->GetStreamEmitter()->SetStopped(true);
    }
}

void NPC::ReloadEmptyWeapons() {
    for (CEntity* entity : m_weapons) {
        auto* weapon = dynamic_cast<Weapon*>(entity);
        if (weapon && weapon->GetCurrentClipAmmo() < 1) weapon->AutoReload();
    }
}
