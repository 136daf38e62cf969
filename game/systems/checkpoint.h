#pragma once
// A level system that records where a player passed it, for the player's respawn, and that
// until then keeps the running timers' time at the last checkpoint up to date.
#include <cstdint>

#include "game/systems/system.h"
#include "game/systems/trigger_shape.h"

class Checkpoint : public CSystem {
public:
    Checkpoint();

    void Update() override;
    bool Save(CBinaryWriter& file) const override;
    // The record as level maps of that version store it; true.
    bool Load(CBinaryReader& file, int32_t mapVersion) override;
    using CSystem::Load;
    void ForgetEntities(const EntitySet& gone) override;

    // The initial values and an empty name.
    void Reset();
    void RenderShape() const;

    bool IsTriggered() const { return m_triggered != 0; }
    TriggerShape& Shape() { return m_shape; }
    const TriggerShape& GetShape() const { return m_shape; }

protected:
    // Whether the last player with model information is inside; each one inside takes the
    // checkpoint's transform.
    bool MarkPlayersInside(const CVector3& place) const;

    TriggerShape m_shape;
    uint8_t m_triggered = 0;
};
