#pragma once
// A shot (entity kind 4). The same class is the bullet definition: templates are never launched;
// each shot copies one into a new bullet that flies along its rotation, may steer at a target,
// grows or shrinks, sweeps ahead for fast contacts, expires after its range and reports its end
// to the weapon that launched it.
#include <cstddef>
#include <cstdint>
#include <new>

#include "engine/camera/last_turn.h"
#include "game/entities/entity.h"

class ParticleEmitter;
class SoundCue;
class Weapon;
struct EmittedParticle;

constexpr int32_t kBulletNameUnits = 128;

enum class HomingType : int32_t {
    None = 0,
    NearestInFront1 = 1,
    NearestInFront2 = 2,
    NearestInFront3 = 3,
    WeaponTarget = 4,
    FixedPoint = 5
};

class Bullet : public CEntity {
public:
    Bullet();
    ~Bullet() override;
    // A bullet is over-aligned (its frame fields keep a cache line of their own), and the C
    // library's aligned allocation splits a block for each one: a plain block with room to
    // align in is cheaper.
    static void* operator new(size_t size, std::align_val_t alignment);
    static void operator delete(void* bullet, std::align_val_t alignment);

    void RegisterProperties() override;
    void AddProperties() override;
    void Cleanup() override;
    void Update() override;
    void RenderModel() override;
    void RenderSprite() override;
    void RenderEffects() override;
    bool HasEffectsToDraw() const override { return m_trailEmitter || (m_impactEmitter && m_finished); }
    void PrefetchDrawnParts() const override;
    void OnCollision(CEntity* other, const CVector3& point, const CVector3& normal) override;
    void ForgetEntities(const EntitySet& gone) override;
    // The entity record, then the definition record.
    bool Load(CBinaryReader& file, int32_t version) override;
    bool PassOver(CBinaryReader& file, int32_t version) override;
    bool Save(CBinaryWriter& file) const override;

    // Moves the bullet one frame along its heading; false once it stops being moved.
    bool Move();
    // Everything of a shot after its creation: the template's look and settings, the place and
    // heading at the weapon's fire point, the owner's multipliers, the emitters, the homing
    // target, the fire sound and the physics body; the bullet is then launched.
    void Launch(Weapon& weapon, const Bullet& bulletTemplate);
    // Points the emitter backwards along the weapon's heading, keeping its launch speed.
    static void AimBehind(ParticleEmitter& emitter, const Weapon& weapon);

    // At most 127 characters.
    void SetDefinitionName(const char16_t* name);
    const char16_t* GetDefinitionName() const { return m_definitionName; }

    float GetDamage() const { return m_damage; }
    float GetDamageMultiplier() const { return m_damageMultiplier; }
    // Kept as a UID, not a pointer: the owner can be destroyed while its bullets fly.
    int32_t GetOwnerUID() const { return m_ownerUID; }
    bool IsFinished() const { return m_finished != 0; }
    bool IsLaunched() const { return m_launched != 0; }
    float GetRange() const { return m_range; }
    float GetSpeed() const { return m_speed; }
    float GetAge() const { return m_age; }
    float GetDistanceTravelled() const { return m_distanceTravelled; }
    Weapon* GetWeapon() const { return m_weapon; }
    HomingType GetHomingType() const { return static_cast<HomingType>(m_homingType); }
    CEntity* GetHomingTarget() const { return m_homingTarget; }
    int32_t GetTrailParticleId() const { return m_trailParticleId; }
    int32_t GetImpactParticleId() const { return m_impactParticleId; }
    ParticleEmitter* GetTrailEmitter() const { return m_trailEmitter; }
    ParticleEmitter* GetImpactEmitter() const { return m_impactEmitter; }
    int32_t GetTemplateId() const { return m_templateId; }
    void SetTemplateId(int32_t id) { m_templateId = id; }
    const CVector3& GetTrailScale() const { return m_trailScale; }

    // The launch (Weapon::Fire) hands these on.
    void SetWeapon(Weapon* weapon, int32_t ownerUID);
    void SetFiredByEnemy(bool enemy) { m_firedByEnemy = enemy ? 1 : 0; }
    bool IsFiredByEnemy() const { return m_firedByEnemy != 0; }
    void SetFlight(float range, float speed, float damage) {
        m_range = range;
        m_speed = speed;
        m_damage = damage;
    }
    void SetHomingTarget(CEntity* target) { m_homingTarget = target; }
    // The entity a level node names for the weapons firing this bullet definition; -1 none.
    int32_t GetTargetUID() const { return m_targetUID; }
    void SetTargetUID(int32_t uid) { m_targetUID = uid; }
    void SetFixedTargetPoint(const CVector3& point) {
        m_fixedTargetPoint = point;
        m_hasFixedTargetPoint = 1;
    }
    // The bullet hands each emitter back when it goes: to the pool when pooled, else deleted.
    void SetEmitters(ParticleEmitter* trail, ParticleEmitter* impact, bool pooled);
    void SetCarryingParticle(EmittedParticle* particle) { m_carryingParticle = particle; }
    // The particle that carries the bullet stops carrying it.
    void ReleaseCarryingParticle();
    void SetSpeed(float speed) { m_speed = speed; }
    void MarkLaunched() { m_launched = 1; }

protected:
    float SpeedFactor() const override;
    void ResetBulletFields();
    CVector3 Forward() const;
    void SweepAhead(const CVector3& forward);
    void SteerAtTarget();
    void ChangeScale();
    void CheckExpiry(float frameTime);
    float EffectRadius();
    void UpdateEmitters(const CVector3& forward, float dt);
    void RemoveWhenImpactEnds();
    bool ImpactStillPlays() const;
    bool LeaveActiveArea(const CVector3& direction);
    void ReleaseEmitter(ParticleEmitter*& emitter);
    void LeaveWeapon();

    // Launch steps.
    void TakeIdentity(const Bullet& bulletTemplate);
    void PlaceAtOwner(const Weapon& weapon, const CEntity& owner, const Bullet& bulletTemplate);
    ParticleEmitter* MakeEmitter(int32_t definitionId, const CVector3& scale, const Weapon& weapon) const;
    void ChooseHomingTarget(const Weapon& weapon);
    CEntity* NearestInFront(const CEntity* owner) const;
    void TakeSettings(const Bullet& bulletTemplate, const Weapon& weapon);
    void PlayFireSound(const Weapon& weapon) const;
    void CreateBody(const Bullet& bulletTemplate);

    // What every frame of a flying bullet reads comes first and together, on a cache line of its
    // own; the fields the frame seldom reads follow it.
    alignas(64) mutable LastTurn<CVector3> m_lastForward;
    float m_age = 0.0f;
    float m_speed = 0.0f;
    float m_distanceTravelled = 0.0f;
    float m_range = 1.0f;
    ParticleEmitter* m_trailEmitter = nullptr;
    ParticleEmitter* m_impactEmitter = nullptr;
    SoundCue* m_soundCue = nullptr;
    int32_t m_soundCueId = -1;
    int32_t m_homingType = 0;  // HomingType
    float m_scaleChangeDuration = 0.0f;
    uint8_t m_finished = 0;
    uint8_t m_impactLive = 0;
    uint8_t m_firedByEnemy = 0;  // selects the owner's enemy bullet speed multiplier

    // Seldom read by the frame.
    int32_t m_templateId = -1;
    EntityLink<Weapon> m_weapon{this};
    int32_t m_ownerUID = -1;
    float m_damageMultiplier = 1.0f;
    float m_damage = 0.0f;
    int32_t m_trailParticleId = -1;  // used only when above 0
    CVector3 m_trailScale{1, 1, 1};
    int32_t m_impactParticleId = -1;  // used only when above 0
    CVector3 m_impactScale{1, 1, 1};
    uint8_t m_emittersPooled = 1;
    EntityLink<CEntity> m_homingTarget{this};
    int32_t m_targetUID = -1;
    CVector3 m_fixedTargetPoint{0, 0, 0};
    uint8_t m_hasFixedTargetPoint = 0;
    float m_bulletTurnRate = 1.0f;    // radians per second
    CVector3 m_scaleChange{0, 0, 0};  // percent
    uint8_t m_options[3] = {};  // stored and copied; read by nothing
    uint8_t m_inheritActiveArea = 0;
    int32_t m_areaActionOverride = 0;
    EmittedParticle* m_carryingParticle = nullptr;
    CVector3 m_initialScale{1, 1, 1};
    char16_t m_definitionName[kBulletNameUnits] = {};
};
