#pragma once
// A weapon (entity kind 3) that its owner carries in one of its weapon slots; it keeps the
// bullets it launched until they end.
#include <cstdint>
#include <deque>

#include "game/entity.h"

class Bullet;

class Weapon : public CEntity {
public:
    Weapon() = default;
    ~Weapon() override;

    // Bullets outlive their weapon: each loses its link first.
    void Cleanup() override;
    void ForgetEntity(const CEntity* gone) override;

    void AddBullet(Bullet* bullet) { m_activeBullets.push_back(bullet); }
    // The first occurrence, if any.
    void RemoveBullet(const Bullet* bullet);
    const std::deque<Bullet*>& ActiveBullets() const { return m_activeBullets; }
    // The bullets launched and not finished yet.
    int32_t CountFlyingBullets() const;

    CEntity* GetOwner() const { return m_owner; }
    void SetOwner(CEntity* owner) { m_owner = owner; }
    // The target of homing bullets that follow the weapon's target or its position.
    CEntity* GetTarget() const { return m_target; }
    void SetTarget(CEntity* target) { m_target = target; }

protected:
    CEntity* m_owner = nullptr;
    CEntity* m_target = nullptr;
    std::deque<Bullet*> m_activeBullets;
};
