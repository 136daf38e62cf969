#pragma once
// Whether a contact that a bullet's sweep found counts: the current level's team matrix may let
// two teams pass through each other, and shots of one weapon pass each other.
#include "platform/physics/actor.h"

class CEntity;

// The other entity may be null (a hit shape that belongs to no entity).
bool BulletContactCounts(const CEntity& bullet, const CEntity* other);

// Two shots of one weapon, whose contacts both of them ignore.
bool ShotsOfOneWeapon(const CEntity& a, const CEntity& b);

// What the bullet's sweep goes through: the entities whose contacts with it never count.
class BulletSweepPasses : public physics::SweepPasses {
public:
    explicit BulletSweepPasses(const CEntity& bullet) : m_bullet(bullet) {}
    bool Passes(const physics::Actor& actor) const override;

private:
    const CEntity& m_bullet;
};
