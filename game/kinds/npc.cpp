/*
 * Sets up, copies and tears down an NPC's own state on top of the entity base. Registration,
 * clean-up and forgetting run the base's part first, while sprite rendering runs it last. Weapons
 * are destroyed with the NPC's clean-up; the current enemy and the player are only pointed at, and
 * are dropped when those entities go.
 */
#include "game/kinds/npc.h"

#include "engine/graphics/sprite.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "platform/os/text_cut.h"

namespace {

constexpr int32_t kStopAtArea = 6;

}  // namespace

// The entity's constructor has already registered the entity's part.
NPC::NPC() { ResetNPCFields(); }

NPC::~NPC() = default;

void NPC::RegisterProperties() {
    CEntity::RegisterProperties();
    ResetNPCFields();
}

// AddProperty is given the addresses of these fields, so the type of a field and the DataType
// beside it have to change together.
void NPC::AddProperties() {
    CEntity::AddProperties();
    AddProperty(0, u"Current Enemy", &m_currentEnemy, DataType::CurrentEnemy);
    AddProperty(0, u"Movement Type", &m_npcMovementType, DataType::MovementType);
    AddProperty(0, u"Active Area", &m_activeArea, DataType::ActiveArea);
    AddProperty(0, u"Active Area Type", &m_activeArea.areaKind, DataType::AreaType);
    AddProperty(0, u"Active Area Movement Type", &m_activeArea.coordinates, DataType::AreaMovementType);
    AddProperty(0, u"Active Area Action", &m_activeArea.areaAction, DataType::AreaAction);
    AddProperty(0, u"Active Area Action", &m_activeArea.areaSystemUID, DataType::Int);
    AddProperty(0, u"Distance Traveled", &m_distanceTravelled, DataType::Float);
    AddProperty(0, u"Team", &m_npcTeam, DataType::Int);
    AddProperty(0, u"Formation Slot", &m_movement.FormationSlot(), DataType::Int);
}

// Leaves the wave, the generator fields and the movement alone. It runs in the constructor and
// again at each registration.
void NPC::ResetNPCFields() {
    m_definitionName[0] = u'\0';
    m_npcTeam = 0;
    m_currentEnemy = nullptr;
    m_playerLink = nullptr;
    m_npcMovementType = static_cast<int32_t>(NPCMovementType::Move);
    m_distanceTravelled = 0;
    m_activeArea.areaKind = 0;
    m_activeArea.coordinates = 0;
    m_activeArea.areaAction = kStopAtArea;
    m_activeArea.areaSystemUID = -1;
}

void NPC::Cleanup() {
    CEntity::Cleanup();
    for (CEntity*& weapon : m_weapons) {
        if (!weapon) continue;
        CEntity* going = weapon;
        // Emptied before the destroy call, so that code running inside that call no longer finds
        // the weapon in this slot.
        weapon = nullptr;
        if (g_pEntityManager) g_pEntityManager->DestroyEntity(going);
    }
    m_movement.ReleaseStepObjects();
    // Harmless when repeated: once released, the slot is kNoFormationSlot and the formation is not
    // told again.
    m_movement.ReleaseFormationSlot();
}

void NPC::RenderSprite() {
    if (m_sprite) m_sprite->SetPosition(m_position.x, m_position.y, m_position.z, m_sprite->GetSpace());
    CEntity::RenderSprite();
}

void NPC::ForgetEntities(const EntitySet& gone) {
    CEntity::ForgetEntities(gone);
    if (gone.Contains(m_currentEnemy)) m_currentEnemy = nullptr;
    if (gone.Contains(m_playerLink)) m_playerLink = nullptr;
}

void NPC::SetDefinitionName(const char16_t* name) { os::CopyCutUtf16(m_definitionName, name); }

void NPC::CopyFrom(const NPC& source) {
    // Without an entity manager the entity's part stays uncopied and only the NPC fields below are
    // taken over.
    if (g_pEntityManager) g_pEntityManager->CopyEntity(this, &source);
    os::CopyCutUtf16(m_definitionName, source.m_definitionName);
    m_npcTeam = source.m_npcTeam;
    m_movement.CopyFrom(source.m_movement);
    // Uses the setter because it also notes the link to the enemy, which a plain assignment would
    // leave out.
    SetCurrentEnemy(source.m_currentEnemy);
    m_npcMovementType = source.m_npcMovementType;
    m_distanceTravelled = source.m_distanceTravelled;
    m_countedByGenerator = source.m_countedByGenerator;
    m_generatorUID = source.m_generatorUID;
    m_wave = source.m_wave;
}
