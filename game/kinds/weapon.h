#pragma once
// A weapon (entity kind 3) that its owner carries in one of its weapon slots. It follows its
// owner, takes the owner's fire actions, decides whether a shot may leave (owner alive, clip,
// active-bullet limit, burst, chamber time), reloads, and keeps the bullets it launched until
// they end.
#include <cstdint>
#include <deque>

#include "basics/vector2.h"
#include "game/entities/entity.h"

class Bullet;
class CTagPoint;
class ParticleEmitter;
class WeaponDef;

class Weapon : public CEntity {
public:
    Weapon();
    ~Weapon() override;

    void RegisterProperties() override;
    void AddProperties() override;
    // Bullets outlive their weapon: each loses its link first.
    void Cleanup() override;
    void Update() override;
    void RenderEffects() override;
    bool HasEffectsToDraw() const override { return m_muzzleEmitter || CEntity::HasEffectsToDraw(); }
    void HandleAction(int32_t code, float value, float previousValue, float multiplier, const CVector2& stick,
                      const CVector2& previousStick, bool pressed) override;
    void ForgetEntities(const EntitySet& gone) override;

    // Launches one bullet; null when the weapon has no definition, the definition no bullet
    // template, or no entity could be made.
    virtual Bullet* Fire();
    // Fires one bullet and, for a directional fire code, turns it to the stick's direction.
    void FireInDirection(int32_t code, const CVector2& aim, const CVector3& cameraAngles);
    // Places the weapon at its mount and its emitters at its fire point.
    void UpdatePose();
    // One press of "Fire 1", restarting a stopped stream.
    void Trigger();
    void AutoReload();
    // No stream burst runs any more.
    void EndStreamBurst() { m_streamTimer = -1.0f; }
    // A full clip from the definition, and with withAmmo the full ammunition too.
    void Refill(bool withAmmo);

    void AddBullet(Bullet* bullet);
    // The first occurrence, if any.
    void RemoveBullet(const Bullet* bullet);
    const std::deque<Bullet*>& ActiveBullets() const { return m_activeBullets; }
    // The bullets launched and not finished yet.
    int32_t CountFlyingBullets() const;

    CEntity* GetOwner() const { return m_owner; }
    void SetOwner(CEntity* owner) { m_owner = owner; }
    WeaponDef* GetDefinition() const { return m_definition; }
    // Ammunition and clip come from the definition.
    void SetDefinition(WeaponDef* definition);
    // The target of homing bullets that follow the weapon's target or its position.
    CEntity* GetTarget() const { return m_target; }
    void SetTarget(CEntity* target) { m_target = target; }
    void SetTags(CTagPoint* mount, CTagPoint* fire) {
        m_mountTag = mount;
        m_fireTag = fire;
    }
    // The weapon takes the emitters over: Cleanup deletes them.
    void SetEmitters(ParticleEmitter* muzzle, ParticleEmitter* stream) {
        m_muzzleEmitter = muzzle;
        m_streamEmitter = stream;
    }
    void SetControlBlock(const int32_t* words);
    CTagPoint* GetFireTag() const { return m_fireTag; }
    CTagPoint* GetMountTag() const { return m_mountTag; }
    ParticleEmitter* GetMuzzleEmitter() const { return m_muzzleEmitter; }
    ParticleEmitter* GetStreamEmitter() const { return m_streamEmitter; }

    int32_t GetCurrentAmmo() const { return m_currentAmmo; }
    int32_t GetCurrentClipAmmo() const { return m_currentClipAmmo; }
    float GetReloadTimeRemaining() const { return m_reloadTimeRemaining; }
    int32_t GetBulletsFired() const { return m_bulletsFired; }
    float GetStreamTimer() const { return m_streamTimer; }
    const CVector3& GetPositionOffset() const { return m_positionOffset; }
    const CVector3& GetWeaponRotationOffset() const { return m_weaponRotationOffset; }
    // The muzzle emitter starts again at the bullet being launched, aimed behind it.
    void RestartMuzzle(const Bullet& bullet);

protected:
    void ResetWeaponFields();
    bool IsFiringCall(int32_t code) const;
    bool OwnerDown() const;
    // The gates of a firing call; true when a shot may leave now.
    bool MayFire(int32_t code, float value, const CVector2& previousStick, float previousValue);
    void KeepStreamAimed();
    void Shoot(int32_t code, const CVector2& stick, const CVector3& cameraAngles);
    void CountShot();
    void StartReload();
    void SteerAtMount(int32_t code, float value, float previousValue, const CVector2& stick,
                      const CVector2& previousStick, bool pressed);
    void RelayOwnerSticks();
    void CountReloadDown();
    void TurnBullet(Bullet& bullet, int32_t code, const CVector2& aim, const CVector3& cameraAngles);
    CVector3 FirePoint() const;
    void AimEmitter(ParticleEmitter& emitter, const CVector3& rotation) const;

    uint8_t m_burstEnded = 1;  // set when a burst ends, cleared by each shot; read by nothing
    EntityLink<CEntity> m_owner{this};
    double m_timeLastFired = 0.0;
    float m_reloadTimeRemaining = 0.0f;
    int32_t m_bulletsFired = 0;
    uint8_t m_unlimitedAmmo = 0;
    int32_t m_currentAmmo = 0;
    int32_t m_currentClipAmmo = 0;
    float m_streamTimer = -1.0f;  // below 0 while no stream burst runs
    WeaponDef* m_definition = nullptr;
    CTagPoint* m_mountTag = nullptr;
    CTagPoint* m_fireTag = nullptr;
    CVector3 m_positionOffset{0, 0, 0};
    CVector3 m_weaponRotationOffset{0, 0, 0};
    EntityLink<CEntity> m_target{this};
    std::deque<Bullet*> m_activeBullets;
    ParticleEmitter* m_streamEmitter = nullptr;
    ParticleEmitter* m_muzzleEmitter = nullptr;
};
