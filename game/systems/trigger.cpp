/*
 * Runs a trigger's frame-by-frame test for entities in its volume and the effects of entering and
 * leaving. Each Update places the shape, takes the first qualifying entity found in it and
 * compares that with the triggered flag: somebody inside while the flag is clear fires, nobody
 * inside while it is set runs the leaving behaviours. The flag stands for the volume as a whole,
 * so a second entity entering an occupied trigger fires nothing.
 */
#include "game/systems/trigger.h"

#include "game/behaviours/behaviour_manager.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/hud_link.h"
#include "game/definitions/upgrade.h"

namespace {

constexpr LevelActionRules kTriggerRules{999999.875f, 1};
// Entities of this team pass through triggers unseen.
constexpr int32_t kUnseenTeam = 28;

}  // namespace

Trigger::Trigger() {
    AddProperty(0, u"Enabled", &m_enabled, DataType::Bool);
    AddProperty(0, u"Position", &m_position, DataType::Point);
    AddProperty(0, u"Rotation", &m_rotation, DataType::Rotation);
    AddProperty(0, u"Radius", &m_shape.radius, DataType::Float);
    AddProperty(0, u"Size", &m_shape.size, DataType::Scale);
    AddProperty(0, u"Triggered", &m_triggered, DataType::Bool);
    AddProperty(0, u"Once Only", &m_onceOnly, DataType::Bool);
    Reset();
}

void Trigger::Reset() {
    SetName(u"");
    // A fresh shape is a sphere of radius 10 that follows no entity; the trigger's position and
    // enabled state are left alone.
    m_shape = TriggerShape{};
    m_activator = 0;
    m_onceOnly = m_triggered = 0;
    m_targets.enableCount = m_targets.disableCount = 0;
    m_action = 0;
    m_popUp = m_upgrade = -1;
}

void Trigger::SetTriggered(bool inside) {
    if (inside) {
        m_triggered = 1;
    } else if (!m_onceOnly) {
        m_triggered = 0;
    }
}

void Trigger::ForgetEntities(const EntitySet& gone) {
    // The parent's UID and tag stay; with the pointer gone, Where falls back to the trigger's own
    // position.
    if (gone.Contains(m_shape.parent)) m_shape.parent = nullptr;
}

void Trigger::Update() {
    // A once-only trigger stops here after firing, so its leaving behaviours do not run.
    if ((m_onceOnly && m_triggered) || !IsActive() || !IsEnabled()) return;
    CEntity* activator = FindActivator(m_shape.Where(m_position));
    if (activator) {
        if (!m_triggered) Fire(*activator);
        return;
    }
    if (m_triggered) RunSystemAndGameBehaviours(*this, BehaviourSlot::TriggerSecond, nullptr);
    SetTriggered(false);
}

CEntity* Trigger::FindActivator(const CVector3& place) const {
    if (!g_pEntityManager) return nullptr;
    for (int32_t slot = 0; slot < g_pEntityManager->GetSlotCount(); ++slot) {
        CEntity* entity = g_pEntityManager->GetEntity(slot);
        if (!entity || !Qualifies(*entity)) continue;
        CVector3 where;
        entity->GetWorldPosition(where);
        // The lowest slot wins when several entities are inside, and that one receives the
        // upgrade. The entity's collision radius counts, so its centre need not be inside.
        if (m_shape.Holds(place, where, entity->GetCollisionRadius())) return entity;
    }
    return nullptr;
}

bool Trigger::Qualifies(const CEntity& entity) const {
    if (!entity.IsActive() || !entity.IsEnabled() || entity.GetTeam() == kUnseenTeam) return false;
    switch (static_cast<TriggerActivator>(m_activator)) {
        case TriggerActivator::Players:
            return entity.GetKind() == KindNumber(EntityKind::Player);
        case TriggerActivator::NPCs:
            return entity.GetKind() == KindNumber(EntityKind::NPC);
        case TriggerActivator::Bullets:
            return entity.GetKind() == KindNumber(EntityKind::Bullet);
        case TriggerActivator::PlainEntities:
            return entity.GetKind() == KindNumber(EntityKind::Entity);
        // Other stored numbers, not just Any, also end up here and accept every kind.
        default:
            return true;
    }
}

void Trigger::Fire(CEntity& activator) {
    // The flag is set before the effects run, so whatever they reach already sees this trigger as
    // triggered.
    SetTriggered(true);
    m_targets.Switch();
    if (m_popUp >= 0 && g_pHudLink) g_pHudLink->TriggerPopUp(m_popUp);
    if (m_upgrade >= 0) ApplyUpgrade(activator.AppliedUpgrades(), m_upgrade);
    RunLevelAction(m_action, &activator, kTriggerRules);
    RunSystemAndGameBehaviours(*this, BehaviourSlot::TriggerFirst, &activator);
    if (g_pBehaviourManager) {
        g_pBehaviourManager->RunBehaviour(activator.GetBehaviour(SlotNumber(BehaviourSlot::TriggerFirst)), &activator,
                                          nullptr);
    }
}

void Trigger::RenderShape() const { m_shape.Render(m_shape.Where(m_position)); }
