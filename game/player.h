#pragma once
// The entity that a person steers (entity kind 1).
#include <cstdint>

#include "game/entity.h"
#include "platform/os/saturating_cast.h"

class Player : public CEntity {
public:
    int32_t GetPlayerNumber() const { return m_playerNumber; }
    // Null until level preparation gives the player its shield.
    CEntity* GetShield() const { return m_shield; }
    // Seconds of invulnerability left; no damage reaches the player meanwhile.
    float GetInvulnerabilityLeft() const { return m_invulnerabilityLeft; }
    int32_t GetScore() const { return m_score; }
    void AddToScore(int32_t points) { m_score = os::TruncateToInt32(static_cast<double>(m_score) + points); }

    void ForgetEntity(const CEntity* gone) override {
        CEntity::ForgetEntity(gone);
        if (m_shield == gone) m_shield = nullptr;
    }

protected:
    int32_t m_playerNumber = 0;
    CEntity* m_shield = nullptr;
    float m_invulnerabilityLeft = 0.0f;
    int32_t m_score = 0;
};
