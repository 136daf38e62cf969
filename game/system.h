#pragma once
// A level-logic object without a body of its own (game variables, generators, formations,
// splines, triggers, timers and the rest); the kinds derive from it.
#include <cstdint>

#include "game/game_object.h"

class CSystem : public CGameObject {
public:
    CSystem();

    // Releases what the system holds for display; called before it is deleted.
    virtual void Cleanup();

    int32_t GetType() const { return m_type; }
    void SetType(int32_t type) { m_type = type; }
    bool IsEnabled() const { return m_enabled != 0; }

protected:
    int32_t m_type = 0;  // SystemType 0 to 12
    uint8_t m_enabled = 0;
};
