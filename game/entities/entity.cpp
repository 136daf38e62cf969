/*
 * Sets up and takes down an entity, publishes its fields as properties and keeps its links to
 * other entities, behaviours and effect emitters. Cleanup must come before deletion, since the
 * destructor does not release models, sprites or the actor. Two bit masks, m_boundBehaviours and
 * m_eventsWithEmitters, mirror the tables beside them and must change together with them, because
 * other code asks the mask instead of walking the table. Parent and weapon links are noted as they
 * are set, so that ForgetEntities can clear them later.
 */
#include "game/entities/entity.h"

#include <algorithm>

#include "engine/model_info/event_effect.h"
#include "engine/model_info/model_info.h"
#include "game/entities/entity_manager.h"
#include "game/entities/world_resources.h"
#include "game/game_globals.h"
#include "game/particles/particle_emitter.h"
#include "game/systems/spline_follower.h"
#include "platform/os/text_cut.h"
#include "platform/physics/actor.h"

namespace {

bool IsSlot(int32_t slot) { return slot >= 0 && slot < kBehaviourSlotCount; }

}  // namespace

// The fields' initial values are those ResetFields gives, so a new entity needs only its name
// and its registration.
CEntity::CEntity() {
    m_upgrades.SetCarrier(this);
    SetName(u"Unnamed Entity");
    RegisterOnFirstUse();
}

CEntity::~CEntity() {
    m_backLinks.Drop(*this);
    // Does nothing after Cleanup, which has already left the extra emitter null and the event mask
    // 0.
    ReleaseEffectEmitters();
    delete m_splineFollower;
}

void CEntity::SetActor(physics::Actor* actor) {
    m_actor = actor;
    // Null just clears the member; an actor replaced here is not released.
    if (actor) actor->SetUserData(this);
}

void CEntity::Activate() {
    // Set before the effect, so that the action the event runs finds the entity already active.
    m_active = 1;
    PlayEffect(EventNumber(EntityEvent::Enabled), true);
}

void CEntity::Deactivate() {
    m_active = 0;
    // True starts the effect of the Disabled event; it says nothing about the entity's own state.
    PlayEffect(EventNumber(EntityEvent::Disabled), true);
}

void CEntity::RegisterProperties() {
    ResetFields();
    SetName(u"Unnamed Entity");
    RegisterOnFirstUse();
}

void CEntity::AddProperties() {
    AddProperty(0, u"Position", &m_position, DataType::Point);
    AddProperty(0, u"Rotation", &m_rotation, DataType::Rotation);
    AddProperty(0, u"Scale", &m_scale, DataType::Scale);
    AddProperty(0, u"Health", &m_health, DataType::Int);
    AddProperty(0, u"Unused", &m_unusedValue, DataType::Int);
    AddProperty(0, u"Collision Damage", &m_collisionDamage, DataType::Float);
    AddProperty(0, u"Kill Score", &m_killScore, DataType::Int);
    AddProperty(0, u"Remove When Killed", &m_removeWhenKilled, DataType::Bool);
    AddProperty(0, u"Acceleration", &m_acceleration, DataType::Float);
    AddProperty(0, u"Brake", &m_brake, DataType::Float);
    AddProperty(0, u"Additive Velocity", &m_additiveVelocity, DataType::Vector);
    AddProperty(0, u"Additive Forward Velocity", &m_additiveForwardVelocity, DataType::Float);
    AddProperty(0, u"Hidden", &m_hidden, DataType::Bool);
    AddProperty(0, u"Enabled", &m_enabled, DataType::Bool);
    AddProperty(0, u"Score Multiplier", &m_scoreMultiplier, DataType::Float);
    AddProperty(0, u"Speed Multiplier", &m_speedMultiplier, DataType::Float);
    AddProperty(0, u"Bullet Speed Multiplier", &m_bulletSpeedMultiplier, DataType::Float);
    AddProperty(0, u"Enemy Speed Multiplier", &m_enemySpeedMultiplier, DataType::Float);
    AddProperty(0, u"Enemy Bullet Speed Multiplier", &m_enemyBulletSpeedMultiplier, DataType::Float);
    AddProperty(0, u"Chain Count", &m_chainCount, DataType::Int);
    AddProperty(0, u"Max Speed", &m_maxSpeed, DataType::Float);
}

// The model information is left alone, because it belongs to the entity library. A copy that still
// shares its definition's look must call DropSharedLook first, or the definition's instances would
// be released here.
void CEntity::Cleanup() {
    m_upgrades.ReleaseEmitters();
    ReleaseEffectEmitters();
    ReleaseModelInstance(m_model);
    ReleaseModelInstance(m_collisionModel);
    ReleaseSprite(m_sprite);
    for (DirectionSprite& direction : m_directionSprites) ReleaseSprite(direction.sprite);
    m_directionSprites.clear();
    ReleaseActor(m_actor);
}

void CEntity::ForgetEntities(const EntitySet& gone) {
    // Detach also resets the stored parent UID, tag and flags, so that a later linking does not
    // search for the parent that went.
    if (gone.Contains(m_parent)) Detach();
    if (gone.Contains(m_lastDamageSource)) m_lastDamageSource = nullptr;
    if (gone.Contains(m_linkedEntity)) m_linkedEntity = nullptr;
    for (CEntity*& weapon : m_weapons) {
        if (gone.Contains(weapon)) weapon = nullptr;
    }
}

void CEntity::CreateEffectEmitters() {
    if (!m_modelInfo || !g_pEntityManager) return;
    for (int32_t event = 0; event < kEntityEventCount; ++event) {
        const CEventEffect* effect = m_modelInfo->GetEventEffect(event);
        if (!effect || effect->m_particleDefinition < 0) continue;
        EffectEmitterSet& set = m_events->effectEmitters[event];
        // Kept within the array: a count of 12 makes 8 emitters, a negative one none.
        const int32_t count = std::clamp(set.count, 0, kEffectEmittersPerEvent);
        for (int32_t i = 0; i < count; ++i) {
            // An emitter made earlier stays, so a repeated call fills only the gaps.
            if (set.emitters[i]) continue;
            // Outside the manager's slots: the entity owns its effect emitters.
            set.emitters[i] = g_pEntityManager->ConstructEntity(KindNumber(EntityKind::ParticleEmitter)).release();
            auto* emitter = dynamic_cast<ParticleEmitter*>(set.emitters[i]);
            if (emitter) emitter->SetUp(effect->m_particleDefinition, false);
            // ReleaseEffectEmitters visits only the events noted here; an emitter under an unnoted
            // event would never be deleted.
            if (set.emitters[i]) NoteEffectEmitter(event);
        }
        // The requested count serves once: a count of 3 fills slots 0 to 2, and the next call
        // looks at slot 0 alone unless the count is set again.
        set.count = 1;
        m_events->effectVoices[event] = 0;
    }
}

float* CEntity::Multiplier(int32_t index) {
    float* const multipliers[] = {&m_scoreMultiplier, &m_speedMultiplier, &m_bulletSpeedMultiplier,
                                  &m_enemySpeedMultiplier, &m_enemyBulletSpeedMultiplier};
    return (index >= 0 && index < 5) ? multipliers[index] : nullptr;
}

[[gnu::hot]] float CEntity::GetCollisionRadius() const {
    return m_modelInfo ? m_collisionScaleFactor * m_modelInfo->m_sphereRadius : 0.0f;
}

void CEntity::SetName(const char16_t* name) {
    os::CopyCutUtf16(m_name, kGameObjectNameUnits, name ? name : u"");
}

EventAction* CEntity::GetEventAction(int32_t event) {
    return (event >= 0 && event < kEntityEventCount) ? &m_events->eventActions[event] : nullptr;
}

const EventAction* CEntity::GetEventAction(int32_t event) const {
    return (event >= 0 && event < kEntityEventCount) ? &m_events->eventActions[event] : nullptr;
}

void CEntity::AttachTo(CEntity* parent, int32_t parentTag, int32_t flags) {
    SetParentLink(parent);
    m_parentUID = parent ? parent->GetUID() : -1;
    m_parentTag = parentTag;
    m_attachmentFlags = flags;
}

void CEntity::SetParentLink(CEntity* parent) {
    // m_parent is a plain pointer, so without this note the entity would not be told when its
    // parent goes and the pointer would dangle.
    NoteEntityLink(*this, parent);
    m_parent = parent;
}

void CEntity::SetWeaponInSlot(int32_t slot, CEntity* weapon) {
    NoteEntityLink(*this, weapon);
    // The slot is not checked here, unlike in GetWeapon: callers must pass 0 to 7.
    m_weapons[slot] = weapon;
}

CEntity* CEntity::GetWeapon(int32_t slot) const {
    return (slot < 0 || slot >= kEntityWeaponSlots) ? nullptr : m_weapons[slot];
}

BehaviourInstance* CEntity::GetBehaviour(int32_t slot) const {
    return IsSlot(slot) ? m_behaviours[slot] : nullptr;
}

void CEntity::SetBehaviour(int32_t slot, BehaviourInstance* behaviour) {
    if (!IsSlot(slot)) return;
    m_behaviours[slot] = behaviour;
    // Slot 5 has the bit 0x20: binding sets it, null clears it, and the other slots' bits stay as
    // they were.
    const uint32_t bit = uint32_t{1} << slot;
    m_boundBehaviours = behaviour ? m_boundBehaviours | bit : m_boundBehaviours & ~bit;
}

void CEntity::ReleaseEffectEmitters() {
    auto release = [](CEntity*& emitter) {
        if (!emitter) return;
        // The destructor does not release the emitter's sprite, models or actor, so Cleanup has to
        // precede the delete.
        emitter->Cleanup();
        delete emitter;
        emitter = nullptr;
    };
    release(m_extraEmitter);
    // Each pass clears the lowest set bit: the mask 0b10100 visits event 2, then event 4, then
    // ends at 0.
    for (uint64_t events = m_eventsWithEmitters; events != 0; events &= events - 1) {
        // All the slots are tried, not the first count of them, because CreateEffectEmitters puts
        // the count back to 1 after filling more.
        for (CEntity*& emitter : m_events->effectEmitters[std::countr_zero(events)].emitters) release(emitter);
    }
    m_eventsWithEmitters = 0;
}
