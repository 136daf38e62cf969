#pragma once
// A level system that counts a time down (or up) while it is enabled and, when the time runs
// out, switches objects on and off, starts a pop-up, gives the players an upgrade, carries out
// its action and runs the timer event's behaviours; with Loop it starts again.
#include <cstdint>

#include "game/systems/switch_targets.h"
#include "game/systems/system.h"

// The stored lists hold at most 31 targets.
constexpr int32_t kTimerStoredTargets = 31;

enum class TimerResetMode : int32_t { Continue = 0, ResetTime = 1, TimeAtLastCheckpoint = 2 };

class Timer : public CSystem {
public:
    Timer();

    void Update() override;
    // A timer switched on after it expired starts again from its start time.
    void OnEnabled() override;
    bool Save(CBinaryWriter& file) const override;
    // The record as level maps of that version store it; true.
    bool Load(CBinaryReader& file, int32_t mapVersion) override;
    using CSystem::Load;

    void Reset();
    // The time, the start time and the time at the last checkpoint.
    void SetTime(float time);
    void RemoveEnableTarget(int32_t index);
    void RemoveDisableTarget(int32_t index);

    float GetTime() const { return m_time; }
    float GetStartTime() const { return m_startTime; }
    bool HasExpired() const { return m_expired != 0; }
    int32_t GetResetMode() const { return m_resetMode; }
    bool Increments() const { return m_increment != 0; }
    bool Repeats() const { return m_loop != 0; }
    const SwitchTargets& GetTargets() const { return m_targets; }
    int32_t GetAction() const { return m_action; }
    int32_t GetPopUp() const { return m_popUp; }
    int32_t GetUpgrade() const { return m_upgrade; }
    void SetTimeAtLastCheckpoint(float time) { m_timeAtLastCheckpoint = time; }
    float GetTimeAtLastCheckpoint() const { return m_timeAtLastCheckpoint; }

protected:
    void Expire();

    uint8_t m_increment = 0;
    uint8_t m_expired = 0;
    uint8_t m_loop = 0;
    float m_startTime = 0;
    float m_timeAtLastCheckpoint = 0;
    SwitchTargets m_targets;
    int32_t m_action = 0;
    int32_t m_resetMode = 0;
    int32_t m_popUp = -1;
    int32_t m_upgrade = -1;
    float m_time = 0;
};
