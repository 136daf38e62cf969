#pragma once
// A shot in flight (entity kind 4): what it does to the entity it hits.
// SEAM: the bullet's record, launch and flight land with the bullet kind; these are the fields
// a hit reads.
#include <cstdint>

#include "game/entity.h"

class Bullet : public CEntity {
public:
    float GetDamage() const { return m_damage; }
    float GetDamageMultiplier() const { return m_damageMultiplier; }
    // Kept as a UID, not a pointer: the owner can be destroyed while its bullets fly.
    int32_t GetOwnerUID() const { return m_ownerUID; }

protected:
    float m_damage = 0.0f;
    float m_damageMultiplier = 1.0f;
    int32_t m_ownerUID = -1;
};
