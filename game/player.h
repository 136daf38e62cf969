#pragma once
// The entity that a person steers (entity kind 1).
#include <cstdint>

#include "game/entity.h"

class Player : public CEntity {
public:
    int32_t GetPlayerNumber() const { return m_playerNumber; }
    // Null until level preparation gives the player its shield.
    CEntity* GetShield() const { return m_shield; }

    void ForgetEntity(const CEntity* gone) override {
        CEntity::ForgetEntity(gone);
        if (m_shield == gone) m_shield = nullptr;
    }

protected:
    int32_t m_playerNumber = 0;
    CEntity* m_shield = nullptr;
};
