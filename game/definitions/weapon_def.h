#pragma once
// The definition of one kind of weapon (system type 1): ammunition, clip and reload rules,
// firing rate and burst, the bullet it launches and what it hands each bullet, where it sits on
// its owner, its sounds and its emitters. The game definitions hold these; weapons read them on
// every shot.
#include <cstdint>

#include "basics/vector3.h"
#include "game/entities/entity.h"
#include "game/entities/entity_reference_holder.h"
#include "game/systems/system.h"

class Bullet;
class CEntityManager;
class CModelInfo;
class CSkinnedModel;
class CSprite;
class SoundCue;

constexpr int32_t kWeaponDefNameUnits = 128;

enum class ClipMode : int32_t { None = 0, ManualReload = 1, AutomaticReload = 2 };

class WeaponDef : public CSystem, public EntityReferenceHolder {
public:
    WeaponDef();
    WeaponDef(const WeaponDef&) = delete;
    WeaponDef& operator=(const WeaponDef&) = delete;
    ~WeaponDef() override;

    // The system's update resolves the references that were missing.
    void Update() override { ResolveReferences(); }
    void RenderMesh() override {}
    void RenderSprite() override {}
    void Cleanup() override;

    // The bullet template and the two cues from their ids; an id below 0 is never looked up and
    // a failed lookup is tried again next time.
    void ResolveReferences();

    // The bullet template goes with its entity; the lookup then finds whatever has its id next.
    void ForgetEntities(const EntitySet& gone) override;

    // At most 127 characters; the definition's own name, apart from the system's.
    void SetDefinitionName(const char16_t* name);
    const char16_t* GetDefinitionName() const { return m_definitionName; }

    using CSystem::Load;
    // The system's base record and the definition record, in the layout of the definition
    // file's version. False when the bytes ended before the record did.
    bool Load(CBinaryReader& file, int32_t version) override;
    // Both records in the newest layout.
    bool Save(CBinaryWriter& file) const override;

    ClipMode GetClipMode() const { return static_cast<ClipMode>(m_clipMode); }
    bool HasClips() const { return m_clipMode != 0; }
    bool HasUnlimitedAmmo() const { return m_unlimitedAmmo != 0; }
    int32_t GetMaxAmmo() const { return m_maxAmmo; }
    int32_t GetClipAmmo() const { return m_clipAmmo; }
    float GetFireRange() const { return m_fireRange; }
    float GetBulletSpeed() const { return m_bulletSpeed; }
    float GetProjectileDamage() const { return m_projectileDamage; }
    int32_t GetMaxActiveBullets() const { return m_maxActiveBullets; }
    int32_t GetBulletsPerPress() const { return m_bulletsPerPress; }
    double GetChamberTime() const { return m_chamberTime; }
    double GetReloadTime() const { return m_reloadTime; }
    const CVector3& GetPositionOffset() const { return m_positionOffset; }
    const CVector3& GetMountRotationOffset() const { return m_mountRotationOffset; }
    float GetMinimumStreamTime() const { return m_minimumStreamTime; }
    float GetMaximumStreamTime() const { return m_maximumStreamTime; }
    int32_t GetBulletId() const { return m_bulletId; }
    Bullet* GetBulletTemplate() const { return m_bulletTemplate; }
    int32_t GetFireSoundId() const { return m_fireSoundId; }
    SoundCue* GetFireSound() const { return m_fireSound; }
    int32_t GetReloadSoundId() const { return m_reloadSoundId; }
    SoundCue* GetReloadSound() const { return m_reloadSound; }
    int32_t GetMuzzleParticleId() const { return m_muzzleParticleId; }
    int32_t GetStreamParticleId() const { return m_streamParticleId; }
    int32_t GetTemplateId() const { return m_templateId; }
    const int32_t* ControlBlock() const { return m_controlBlock; }
    // Ignored outside the block.
    void SetControlWord(int32_t index, int32_t value) {
        if (index >= 0 && index < kControlBlockWords) m_controlBlock[index] = value;
    }
    // The bullet template is looked up by the new UID at once.
    void SetBulletId(int32_t uid) {
        m_bulletId = uid;
        FindBulletTemplate();
    }

    // A bullet definition of the game definitions, which outlive every level.
    void UseBulletTemplate(Bullet* bullet) { m_bulletTemplate = bullet; }

    CSkinnedModel* GetModel() const { return m_model; }
    // The definition takes the runtime resources over: Cleanup releases them.
    void SetModel(CSkinnedModel* model) { m_model = model; }
    CSkinnedModel* GetCollisionModel() const { return m_collisionModel; }
    void SetCollisionModel(CSkinnedModel* model) { m_collisionModel = model; }
    CSprite* GetWeaponSprite() const { return m_weaponSprite; }
    void SetWeaponSprite(CSprite* sprite) { m_weaponSprite = sprite; }
    void SetSecondSprite(CSprite* sprite) { m_secondSprite = sprite; }
    CModelInfo* GetModelInfo() const { return m_modelInfo; }
    void SetModelInfo(CModelInfo* info) { m_modelInfo = info; }

protected:
    void AddProperties() override;
    void LoadAmmunition(CBinaryReader& file, int32_t version);
    void LoadLook(CBinaryReader& file, int32_t version);
    void FindBulletTemplate();

    char16_t m_definitionName[kWeaponDefNameUnits] = {};
    CSprite* m_secondSprite = nullptr;
    CSkinnedModel* m_model = nullptr;
    CSkinnedModel* m_collisionModel = nullptr;
    CSprite* m_weaponSprite = nullptr;
    CModelInfo* m_modelInfo = nullptr;
    CVector3 m_mountRotationOffset{0, 0, 0};
    CVector3 m_storedScale{1, 1, 1};
    uint8_t m_storedFlag = 0;  // stored; read by nothing
    int32_t m_storedInt = 0;   // stored; read by nothing
    float m_minimumStreamTime = 0.0f;
    float m_maximumStreamTime = 0.0f;
    int32_t m_clipMode = 0;  // ClipMode
    uint8_t m_unlimitedAmmo = 1;
    int32_t m_maxAmmo = 0;
    int32_t m_clipAmmo = 0;
    float m_fireRange = 100.0f;
    float m_bulletSpeed = 20.0f;
    float m_projectileDamage = 100.0f;
    int32_t m_maxActiveBullets = 20;  // 0 or less: no limit
    int32_t m_bulletsPerPress = 1;    // 0: no limit
    double m_chamberTime = 0.0;
    double m_reloadTime = 1.0;
    CVector3 m_positionOffset{0, 0, 0};
    int32_t m_bulletId = -1;
    Bullet* m_bulletTemplate = nullptr;
    int32_t m_fireSoundId = -1;
    SoundCue* m_fireSound = nullptr;
    int32_t m_reloadSoundId = -1;
    SoundCue* m_reloadSound = nullptr;
    int32_t m_muzzleParticleId = -1;
    int32_t m_streamParticleId = -1;
    int32_t m_templateId = -1;
    int32_t m_placement = 0;  // "Movement Type": stored and shown, read by nothing in play
    int32_t m_controlBlock[kControlBlockWords] = {};
    // The manager told of the template, so that the definition can leave it again.
    CEntityManager* m_templateManager = nullptr;
};
