/*
 * Keeps a weapon's lasting state: its property list, ammunition, emitters and the list of bullets
 * it launched. SetDefinition fills the ammunition, and Refill tops it up later from the same
 * definition. Bullets and weapon point at each other, so the destructor and Cleanup cut the
 * bullets' side, while ForgetEntities and RemoveBullet cut the weapon's. Trigger and AutoReload
 * feed made-up presses into HandleAction.
 */
#include "game/kinds/weapon.h"

#include <algorithm>

#include "game/kinds/bullet.h"
#include "game/entities/entity_action.h"
#include "game/particles/particle_emitter.h"
#include "game/definitions/weapon_def.h"

Weapon::Weapon() { Weapon::RegisterProperties(); }

Weapon::~Weapon() {
    // The bullet loses its weapon but is handed its own owner UID again, so it still knows who
    // fired it.
    for (Bullet* bullet : m_activeBullets) bullet->SetWeapon(nullptr, bullet->GetOwnerUID());
}

void Weapon::RegisterProperties() {
    CEntity::RegisterProperties();
    ResetWeaponFields();
}

void Weapon::AddProperties() {
    CEntity::AddProperties();
    AddProperty(0, u"Time Last Fired", &m_timeLastFired, DataType::Time);
    AddProperty(0, u"Bullets Fired", &m_bulletsFired, DataType::Int);
    AddProperty(0, u"Current Ammo", &m_currentAmmo, DataType::Int);
    AddProperty(0, u"Current Clip Ammo", &m_currentClipAmmo, DataType::Int);
    AddProperty(0, u"Unlimited Ammo", &m_unlimitedAmmo, DataType::Bool);
    AddProperty(0, u"Reload Time Remaining", &m_reloadTimeRemaining, DataType::Float);
}

// The owner, the active bullets and both emitters are left as they are; the other links, the tags
// and the definition are cleared.
void Weapon::ResetWeaponFields() {
    m_kind = KindNumber(EntityKind::Weapon);
    m_burstEnded = 1;
    m_timeLastFired = 0.0;
    m_reloadTimeRemaining = 0.0f;
    m_bulletsFired = 0;
    m_unlimitedAmmo = 0;
    m_currentAmmo = 0;
    m_currentClipAmmo = 0;
    // This must be below 0, not 0: MayFire takes a value above 0 as a running burst and restarts
    // the shot count just below 0.
    m_streamTimer = -1.0f;
    m_definition = nullptr;
    m_mountTag = nullptr;
    m_fireTag = nullptr;
    m_positionOffset = {0, 0, 0};
    m_weaponRotationOffset = {0, 0, 0};
    m_target = nullptr;
    m_rotation = {0, 0, 0};
    m_parent = nullptr;
}

void Weapon::SetDefinition(WeaponDef* definition) {
    m_definition = definition;
    if (!definition) return;
    m_unlimitedAmmo = definition->HasUnlimitedAmmo() ? 1 : 0;
    m_currentAmmo = definition->GetMaxAmmo();
    m_currentClipAmmo = definition->GetClipAmmo();
}

// The caller's array must hold at least kControlBlockWords words.
void Weapon::SetControlBlock(const int32_t* words) { std::copy(words, words + kControlBlockWords, m_controls->block); }

void Weapon::Refill(bool withAmmo) {
    if (!m_definition) return;
    m_currentClipAmmo = m_definition->GetClipAmmo();
    if (withAmmo) m_currentAmmo = m_definition->GetMaxAmmo();
}

void Weapon::Cleanup() {
    for (Bullet* bullet : m_activeBullets) bullet->SetWeapon(nullptr, bullet->GetOwnerUID());
    m_activeBullets.clear();
    CEntity::Cleanup();
    // The addresses of the members are walked so that the members themselves become null and a
    // second Cleanup finds nothing to delete.
    for (ParticleEmitter** emitter : {&m_muzzleEmitter, &m_streamEmitter}) {
        if (!*emitter) continue;
        (*emitter)->Cleanup();
        delete *emitter;
        *emitter = nullptr;
    }
}

void Weapon::ForgetEntities(const EntitySet& gone) {
    CEntity::ForgetEntities(gone);
    if (gone.Contains(m_owner)) m_owner = nullptr;
    if (gone.Contains(m_target)) m_target = nullptr;
    std::erase_if(m_activeBullets, [&gone](const Bullet* bullet) { return gone.Contains(bullet); });
}

void Weapon::AddBullet(Bullet* bullet) {
    NoteEntityLink(*this, bullet);
    m_activeBullets.push_back(bullet);
}

void Weapon::RemoveBullet(const Bullet* bullet) {
    auto found = std::find(m_activeBullets.begin(), m_activeBullets.end(), bullet);
    if (found != m_activeBullets.end()) m_activeBullets.erase(found);
}

// Finished bullets can still be in the list, so its size would overstate what counts against the
// limit in MayFire.
int32_t Weapon::CountFlyingBullets() const {
    return static_cast<int32_t>(std::count_if(m_activeBullets.begin(), m_activeBullets.end(),
                                              [](const Bullet* b) { return !b->IsFinished(); }));
}

void Weapon::RenderEffects() {
    CEntity::RenderEffects();
    if (!m_muzzleEmitter) return;
    m_muzzleEmitter->RenderSprite();
    m_muzzleEmitter->RenderModels();
}

void Weapon::Trigger() {
    if (!IsEnabled()) return;
    if (m_streamEmitter && m_streamEmitter->IsStopped()) m_streamEmitter->Restart();
    // The previous value of 0 makes this a fresh press, so the shot count can start again, and 1
    // clears the fire dead zone.
    HandleAction(ActionCode(EntityAction::Fire1), 1.0f, 0.0f, 1.0f, {0, 0}, {0, 0}, true);
}

void Weapon::AutoReload() { HandleAction(ActionCode(EntityAction::Reload), 1.0f, 0.0f, 1.0f, {0, 0}, {0, 0}, true); }
