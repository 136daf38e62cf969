// What ties an NPC to the formation, generator and wave it belongs to.
#include "basics/random_range.h"
#include "game/game_globals.h"
#include "game/kinds/ai_type.h"
#include "game/kinds/npc.h"
#include "game/level/wave.h"
#include "game/systems/npc_formation.h"
#include "game/systems/npc_generator.h"
#include "game/systems/spline_follower.h"
#include "game/systems/system_lookup.h"
#include "game/systems/system_manager.h"
#include "platform/os/crt_random.h"

namespace {

constexpr int32_t kLeadMovementType = 1;

}  // namespace

void NPC::OnCollision(CEntity* other, const CVector3& point, const CVector3& normal) {
    // Taken before the entity's handler runs, which may change the health. The wave hears of a
    // kill only if this value was above zero and the health is now zero or less.
    const int32_t healthBefore = m_previousHealth;
    CEntity::OnCollision(other, point, normal);
    if (m_wave && healthBefore > 0 && m_health <= 0) m_wave->OnMemberKilled(this);
}

void NPC::MakeFormationLead(int32_t team) {
    // Never seen, so never switched by being in or out of view.
    m_disableOutOfView = 0;
    m_enableWhenInView = 0;
    SetTeam(team);
    SetName(u"Formation NPC");
    m_spareWord = 0;
    SetEnabled(true);
    m_movementType = kLeadMovementType;
}

// Takes over how the source moves and nothing else: health, team, area and steps stay this NPC's
// own.
void NPC::CopyMotionSettingsFrom(const NPC& source) {
    m_movementType = source.m_movementType;
    m_acceleration = source.m_acceleration;
    m_brake = source.m_brake;
    m_maxSpeed = source.m_maxSpeed;
    m_damping = source.m_damping;
    m_angularAcceleration = source.m_angularAcceleration;
    m_angularBraking = source.m_angularBraking;
}

// Records the values as they stand now, so call it once health, position and scale are final.
void NPC::RecordStartValues() {
    m_maximumHealth = m_health;
    m_startUnusedValue = m_unusedValue;
    m_startPosition = m_position;
    m_startRotation = m_rotation;
    m_startScale = m_scale;
    m_startEnabled = m_enabled;
}

void NPC::StartAsClone() {
    m_spareWord = 0;
    m_countedByGenerator = 1;
    RecordStartValues();
    // Made equal so that a health left over from before the copy is not taken for a drop in the
    // clone.
    m_previousHealth = m_health;
}

// Looked up by UID at each call, so a formation that has been deleted gives null and not a
// dangling pointer.
NPCFormation* NPC::GetFormation() const { return FindSystemOfClass<NPCFormation>(m_movement.GetFormationUID()); }

NPCGenerator* NPC::GetGenerator() const { return FindSystemOfClass<NPCGenerator>(m_generatorUID); }

void NPC::SetGenerator(const NPCGenerator* generator) { m_generatorUID = generator ? generator->GetUID() : -1; }

void NPC::LeaveGeneratorCount(int32_t healthBefore) {
    const bool died = healthBefore > 0 && m_health <= 0;
    const bool disabled = m_enabledLastFrame && !IsEnabled();
    // Updated before the early return, so that an uncounted NPC also keeps a true record of the
    // last frame.
    m_enabledLastFrame = m_enabled;
    if (!m_countedByGenerator || (!died && !disabled)) return;
    // A death and the disabling that follows it are one NPC gone.
    m_countedByGenerator = 0;
    if (NPCGenerator* generator = GetGenerator()) generator->OnActiveNPCGone();
}

void NPCMovement::TakeFormationSlot(NPCFormation& formation, int32_t choice, const CVector3& from) {
    // Must come before the new UID is stored, because the release finds the old formation through
    // m_formationUID.
    ReleaseFormationSlot();
    m_formationUID = formation.GetUID();
    m_formationSlot = formation.TakeSlot(static_cast<FormationSlotChoice>(choice), from);
}

void NPCMovement::ReleaseFormationSlot() {
    NPCFormation* formation = FindSystemOfClass<NPCFormation>(m_formationUID);
    // The UID is kept, so the NPC still belongs to the formation after giving up its slot. If the
    // formation is gone, only the number is cleared.
    if (formation && m_formationSlot != kNoFormationSlot) formation->ReleaseSlot(m_formationSlot);
    m_formationSlot = kNoFormationSlot;
}

void NPCMovement::JoinFormation(const MovementStep& step) {
    CSystem* system = g_pSystemManager ? g_pSystemManager->FindSystem(step.target) : nullptr;
    auto* formation = dynamic_cast<NPCFormation*>(system);
    // A target that is missing or is no formation makes the NPC leave the one it was in.
    if (!formation) {
        ReleaseFormationSlot();
        m_formationUID = -1;
        return;
    }
    CVector3 from;
    m_owner->GetWorldPosition(from);
    TakeFormationSlot(*formation, step.option, from);
    // Only the first NPC to join while the flag is set passes its motion settings to the lead;
    // clearing the flag below keeps later members from overwriting them.
    if (!formation->CopiesMotionToLeader()) return;
    formation->CopyMotionToLeader(*m_owner);
    formation->SetCopyMotionToLeader(false);
}

void NPCMovement::DrawRandomValuesAgain() {
    for (int32_t index = 0; index < kStepsPerState; ++index) {
        const MovementStep& step = GetStep(index);
        if (step.type == AITypeCode(AIType::Fire)) DrawFireCountdown(step);
        // Drawn for every step whatever its type, so a step that has no use for a range gets a
        // value too.
        m_stepValues[index] = RandomRange(step.rangeMinimum, step.rangeMaximum);
        if (CSplineFollower* follower = m_stepFollowers[index].get()) {
            follower->Reset();
            follower->SetEndMode(step.option);
        }
    }
}

void NPCMovement::DrawFireCountdown(const MovementStep& step) {
    // The target comes from the step's data and indexes the countdowns, so one outside the weapon
    // slots is ignored.
    if (step.target < 0 || step.target >= kEntityWeaponSlots) return;
    const float fraction = static_cast<float>(os::Random()) / static_cast<float>(os::kRandMax);
    // With a range of 2 to 5, a random number at half of kRandMax gives 2 + 0.5 * 3 = 3.5. An
    // equal minimum and maximum give that fixed delay.
    m_fireCountdowns[step.target] = step.rangeMinimum + fraction * (step.rangeMaximum - step.rangeMinimum);
}
