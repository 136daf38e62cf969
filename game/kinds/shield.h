#pragma once
// The entity (kind 7) that a player carries: it follows its owner, takes a share of the damage the
// owner receives, and lives on its strength, which hits wear down and which can repair itself, and
// its power, which drains while it is on and refills while it is off.
#include <cstdint>

#include "game/entities/entity.h"

class ParticleEmitter;
class SoundCue;

// The shield's three effects, each with a sound cue and a particle definition.
enum class ShieldEffect : int32_t { On = 0, Hit = 1, Repair = 2 };
constexpr int32_t kShieldEffects = 3;
// The longest stored name a shield record holds.
constexpr int32_t kShieldNameUnits = 23;

class Shield : public CEntity {
public:
    Shield();
    ~Shield() override;

    // The entity's reset, then the shield's fields and its six properties.
    void RegisterProperties() override;
    void AddProperties() override;
    // The entity's clean-up; the voices fade out, the cues are let go and the emitters deleted.
    void Cleanup() override;
    void Update() override;
    // The body is drawn only while the shield is on.
    void RenderModel() override;
    void RenderSprite() override;
    void RenderEffects() override;
    bool HasEffectsToDraw() const override;
    // The record of a shield definition; false when its name length was refused or the bytes
    // ran out, though every field that was there has been read.
    bool Load(CBinaryReader& file, int32_t version) override;
    bool Save(CBinaryWriter& file) const override;
    // Damage that reaches the shield's own body goes on to a live owner, less what it absorbs.
    void ApplyDamage(float amount, CEntity* source) override;
    void ForgetEntities(const EntitySet& gone) override;
    // The control step, then the owner's position and rotation (or its tag point's).
    virtual void FollowOwner();

    // Whether the shield is on: its owner live and the shield enabled, not cooling down, one of
    // the ways of being on holding, and strength and power left.
    bool IsOn() const;
    // What of the damage passes through to the owner.
    float Absorb(float damage);
    // Back to full for a new life or level.
    void Reset();
    // Every setting of a shield definition; its strength becomes the full and the current one.
    void CopySettingsFrom(const Shield& definition);
    // The emitters and cues of the three effects, from their ids.
    void CreateEffects();

    CEntity* GetOwner() const { return m_owner; }
    void SetOwner(CEntity* owner) { m_owner = owner; }
    float GetStrength() const { return m_strength; }
    float GetMaximumStrength() const { return m_maximumStrength; }
    void SetMaximumStrength(float strength) { m_maximumStrength = strength; }
    float GetPower() const { return m_power; }
    bool RestoresWithOwner() const { return m_restoreWithOwner != 0; }
    int32_t GetModelTemplate() const { return m_modelTemplate; }
    const CVector3& GetModelScale() const { return m_modelScale; }
    const CVector3& GetModelRotationOffset() const { return m_modelRotationOffset; }
    ParticleEmitter* GetEmitter(ShieldEffect effect) const { return m_emitters[Index(effect)]; }

protected:
    static constexpr int32_t Index(ShieldEffect effect) { return static_cast<int32_t>(effect); }
    void ResetShieldFields();
    void DeleteEmitters();

    // Update steps.
    // The first of the owner's buttons that carries "Shields" and is pressed; -1 for none.
    int32_t PressedShieldButton() const;
    void TakeNewPress();
    void Repair();
    void RunOn();
    void RunOff();
    void MoveEmitters();
    // Restarts the effect's emitter unless it runs, and plays its cue unless its voice plays.
    void KeepEffectGoing(ShieldEffect effect, int32_t& voice);
    // Stops the effect's emitter and fades its voice out.
    void StopEffect(ShieldEffect effect, int32_t& voice);
    void PlayCue(ShieldEffect effect, int32_t& voice);
    void ShowHit();

    void LoadPowerAndRepair(CBinaryReader& file, int32_t version);
    void LoadLooks(CBinaryReader& file, int32_t version);

    float m_strength = 100.0f;
    uint8_t m_alwaysOn = 1;
    float m_initialActiveTime = 0;
    float m_activeTimeLeft = 0;
    float m_pressDuration = 0;
    float m_pressTimeLeft = 0;
    float m_coolDownTime = 0;
    float m_coolDownLeft = 0;
    float m_power = 100.0f;  // percent
    float m_drainTime = 0;
    float m_timeBeforeRefill = 0;
    float m_refillTime = 0;
    uint8_t m_canRepair = 0;
    int32_t m_spareRepairWord = 1;
    float m_timeBeforeRepair = 0;
    float m_repairTime = 0;
    float m_spareRepairValue = 0;
    uint8_t m_restoreWithOwner = 1;
    uint8_t m_spareFlag = 0;
    int32_t m_spareWord = 0;
    int32_t m_modelTemplate = -1;
    CVector3 m_modelScale{1, 1, 1};
    CVector3 m_modelRotationOffset{0, 0, 0};
    int32_t m_cueIds[kShieldEffects] = {-1, -1, -1};
    int32_t m_particleIds[kShieldEffects] = {-1, -1, -1};
    float m_leakMinimum = 0;  // percent
    float m_leakMaximum = 0;
    EntityLink<CEntity> m_owner{this};
    float m_maximumStrength = 100.0f;
    SoundCue* m_cues[kShieldEffects] = {};
    ParticleEmitter* m_emitters[kShieldEffects] = {};  // owned
    int32_t m_onVoice = -1;
    int32_t m_repairVoice = -1;
    float m_timeSinceHit = 0;
    float m_refillTimer = 0;
    uint8_t m_wasOn = 0;
};
