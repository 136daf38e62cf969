#pragma once
// Every object of a level that has a body; the kinds (players, NPCs, weapons, bullets,
// particle emitters, shields) derive from it.
#include <cstdint>

#include "game/game_object.h"

constexpr int32_t kEntityWeaponSlots = 8;

class CEntity : public CGameObject {
public:
    CEntity();

    // The entity's reset: its registration starts again from an empty table. Each kind's
    // constructor runs its own override after the entity's.
    virtual void RegisterProperties();
    // Releases what the entity holds in the world; called before it is deleted.
    virtual void Cleanup();

    int32_t GetKind() const { return m_kind; }
    void SetKind(int32_t kind) { m_kind = kind; }
    bool IsEnabled() const { return m_enabled != 0; }

    // The weapon in slot 0 to 7; null for an empty slot or another index.
    CEntity* GetWeapon(int32_t slot) const;

protected:
    uint8_t m_enabled = 1;
    int32_t m_kind = 0;
    CEntity* m_weapons[kEntityWeaponSlots] = {};
};
