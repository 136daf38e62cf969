#pragma once
// A level system that fires when a qualifying entity enters its sphere or box: it switches
// objects on and off, starts a pop-up, gives the entity an upgrade, carries out its action and
// runs the behaviours of the entering and of the leaving of the last entity inside.
#include <cstdint>

#include "game/systems/switch_targets.h"
#include "game/systems/system.h"
#include "game/systems/trigger_shape.h"

// Which entities set a trigger off.
enum class TriggerActivator : int32_t { Players = 0, NPCs = 1, Bullets = 2, PlainEntities = 3, Any = 4 };

class Trigger : public CSystem {
public:
    Trigger();

    void Update() override;
    bool Save(CBinaryWriter& file) const override;
    // The record as level maps of that version store it; false when a list count is out of range.
    bool Load(CBinaryReader& file, int32_t mapVersion) override;
    using CSystem::Load;
    void ForgetEntities(const EntitySet& gone) override;

    // The initial values and an empty name; the lists keep their entries, their counts go to 0.
    void Reset();
    // Set while something is inside; once only, it stays set.
    void SetTriggered(bool inside);
    void RemoveEnableTarget(int32_t index) { m_targets.RemoveEnable(index); }
    void RemoveDisableTarget(int32_t index) { m_targets.RemoveDisable(index); }
    void RenderShape() const;

    bool IsTriggered() const { return m_triggered != 0; }
    TriggerShape& Shape() { return m_shape; }
    const TriggerShape& GetShape() const { return m_shape; }
    int32_t GetActivator() const { return m_activator; }
    bool IsOnceOnly() const { return m_onceOnly != 0; }
    const SwitchTargets& GetTargets() const { return m_targets; }
    int32_t GetAction() const { return m_action; }
    int32_t GetPopUp() const { return m_popUp; }
    int32_t GetUpgrade() const { return m_upgrade; }

protected:
    CEntity* FindActivator(const CVector3& place) const;
    bool Qualifies(const CEntity& entity) const;
    void Fire(CEntity& activator);

    TriggerShape m_shape;
    int32_t m_activator = 0;  // TriggerActivator
    uint8_t m_onceOnly = 0;
    uint8_t m_triggered = 0;
    SwitchTargets m_targets;
    int32_t m_action = 0;
    int32_t m_popUp = -1;
    int32_t m_upgrade = -1;
};
