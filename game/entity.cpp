/*
 * The behaviour all entities share: resetting registration, a Cleanup that releases nothing, and a
 * range-checked weapon lookup.
 */
#include "game/entity.h"

CEntity::CEntity() {
    RegisterProperties();
}

void CEntity::RegisterProperties() {
    m_properties.Clear();
    m_enabled = 1;
}

void CEntity::Cleanup() {}

CEntity* CEntity::GetWeapon(int32_t slot) const {
    return (slot < 0 || slot >= kEntityWeaponSlots) ? nullptr : m_weapons[slot];
}
