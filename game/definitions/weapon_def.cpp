/*
 * Gives a weapon definition its properties, its bullet template and its sound cues. The ids are
 * what is stored, and the pointers are filled in from them by ResolveReferences, which each update
 * runs again for those still null. A template found through the entity manager can vanish, so the
 * definition registers there and drops the pointer in ForgetEntities.
 */
#include "game/definitions/weapon_def.h"

#include "engine/model_info/model_info_globals.h"
#include "engine/model_info/model_info_manager.h"
#include "game/definitions/sound_bank.h"
#include "game/entities/entity_manager.h"
#include "game/entities/world_resources.h"
#include "game/game_globals.h"
#include "game/kinds/bullet.h"
#include "platform/os/text_cut.h"

namespace {

// A cue already held comes back unchanged, and a negative id or an absent bank gives back the null
// passed in, so the result can be assigned every time.
SoundCue* FindCueOnce(SoundCue* cue, int32_t id) {
    if (cue || id < 0 || !g_pSoundBank) return cue;
    return g_pSoundBank->FindCue(id);
}

}  // namespace

WeaponDef::WeaponDef() {
    m_rotation = CVector3{0, 0, 0};
    RegisterOnFirstUse();
}

// The type must fit the member whose address is given: Bool a uint8_t, Time a double.
void WeaponDef::AddProperties() {
    AddProperty(0, u"Unlimited Ammo", &m_unlimitedAmmo, DataType::Bool);
    AddProperty(0, u"Max Ammo", &m_maxAmmo, DataType::Int);
    AddProperty(0, u"Clip Ammo", &m_clipAmmo, DataType::Int);
    AddProperty(0, u"Fire Range", &m_fireRange, DataType::Float);
    AddProperty(0, u"Speed", &m_bulletSpeed, DataType::Float);
    AddProperty(0, u"Projectile Damage", &m_projectileDamage, DataType::Float);
    AddProperty(0, u"Max Active Bullets", &m_maxActiveBullets, DataType::Int);
    AddProperty(0, u"Num Bullets to Fire", &m_bulletsPerPress, DataType::Int);
    AddProperty(0, u"Chamber Time", &m_chamberTime, DataType::Time);
    AddProperty(0, u"Reload Time", &m_reloadTime, DataType::Time);
    AddProperty(0, u"Position Offset", &m_positionOffset, DataType::Point);
    AddProperty(0, u"Movement Type", &m_placement, DataType::WeaponPlacement);
}

WeaponDef::~WeaponDef() {
    // Compared with the current manager, so that one since replaced is not called through a stale
    // pointer.
    if (m_templateManager && m_templateManager == g_pEntityManager) m_templateManager->RemoveReferenceHolder(this);
}

void WeaponDef::Cleanup() {
    ReleaseModelInstance(m_model);
    ReleaseModelInstance(m_collisionModel);
    if (m_modelInfo && g_pModelInfoManager) g_pModelInfoManager->Delete(m_modelInfo);
    // Cleared so that a second Cleanup does not delete it again.
    m_modelInfo = nullptr;
    ReleaseSprite(m_weaponSprite);
    ReleaseSprite(m_secondSprite);
}

void WeaponDef::ResolveReferences() {
    // A template that is already set stays, including one given through UseBulletTemplate.
    if (!m_bulletTemplate) FindBulletTemplate();
    m_fireSound = FindCueOnce(m_fireSound, m_fireSoundId);
    m_reloadSound = FindCueOnce(m_reloadSound, m_reloadSoundId);
}

void WeaponDef::FindBulletTemplate() {
    // Cleared first, so that a failed lookup does not leave the bullet of an earlier id.
    m_bulletTemplate = nullptr;
    if (m_bulletId < 0 || !g_pEntityManager) return;
    // A UID of another kind of entity is no template: its fields are not a bullet's.
    m_bulletTemplate = dynamic_cast<Bullet*>(g_pEntityManager->FindEntityByUID(m_bulletId, true));
    if (!m_bulletTemplate) return;
    m_templateManager = g_pEntityManager;
    m_templateManager->AddReferenceHolder(this);
}

void WeaponDef::ForgetEntities(const EntitySet& gone) {
    if (gone.Contains(m_bulletTemplate)) m_bulletTemplate = nullptr;
}

void WeaponDef::SetDefinitionName(const char16_t* name) { os::CopyCutUtf16(m_definitionName, name); }
