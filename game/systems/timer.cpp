/*
 * Runs a timer that moves by the frame time while enabled and fires once when its time is at or
 * below zero. Firing switches its targets, may show a pop-up and give players an upgrade, then
 * runs the level action and the bound behaviours. A looping timer rearms at once; otherwise the
 * expired flag blocks another firing until the timer is switched on again or reset.
 */
#include "game/systems/timer.h"

#include <algorithm>

#include "basics/frame_time.h"
#include "game/behaviours/behaviour_manager.h"
#include "game/definitions/upgrade.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/hud_link.h"

namespace {

// A timer kills with a little less than a trigger, and completes the level with flag 2.
constexpr LevelActionRules kTimerRules{99999.8984375f, 2};

void GiveEveryPlayer(int32_t upgrade) {
    if (!g_pEntityManager) return;
    for (int32_t slot = 0; slot < g_pEntityManager->GetSlotCount(); ++slot) {
        CEntity* entity = g_pEntityManager->GetEntity(slot);
        if (entity && entity->GetKind() == KindNumber(EntityKind::Player))
            ApplyUpgrade(entity->AppliedUpgrades(), upgrade);
    }
}

}  // namespace

Timer::Timer() {
    AddProperty(0, u"Enabled", &m_enabled, DataType::Bool);
    AddProperty(0, u"Time", &m_time, DataType::Float);
    AddProperty(0, u"Increment", &m_increment, DataType::Bool);
    AddProperty(0, u"TimeExpired", &m_expired, DataType::Bool);
    AddProperty(0, u"Loop", &m_loop, DataType::Bool);
    Reset();
}

void Timer::Reset() {
    SetName(u"");
    m_targets = SwitchTargets{};
    m_action = 0;
    m_resetMode = 0;
    // Minus one means none, since Expire accepts 0 as a valid number.
    m_popUp = m_upgrade = -1;
    m_time = m_startTime = m_timeAtLastCheckpoint = 0;
    m_increment = m_expired = m_loop = 0;
}

void Timer::SetTime(float time) { m_time = m_startTime = m_timeAtLastCheckpoint = time; }

void Timer::OnEnabled() {
    // Only an expired timer starts over: one of 30 seconds switched off at 12 goes on from 12.
    if (!m_expired) return;
    m_expired = 0;
    m_time = m_startTime;
}

void Timer::Update() {
    if (!IsEnabled()) return;
    m_time += m_increment ? GetFrameTime() : -GetFrameTime();
    // The test is the same in both directions, so a timer counting up from 0 stays above zero and
    // does not expire.
    if (m_time > 0 || m_expired) return;
    Expire();
    if (m_loop) {
        m_expired = 0;
        // The overshoot is dropped: a 10 second timer that reaches -0.02 restarts at 10, not 9.98.
        m_time = m_startTime;
    }
}

void Timer::Expire() {
    // Set before the effects, so behaviours run below already see the timer as expired.
    m_expired = 1;
    m_targets.Switch();
    if (m_popUp >= 0 && g_pHudLink) g_pHudLink->TriggerPopUp(m_popUp);
    if (m_upgrade >= 0) GiveEveryPlayer(m_upgrade);
    // No entity sets a timer off, so the KillEntity action has no effect here.
    RunLevelAction(m_action, nullptr, kTimerRules);
    RunSystemAndGameBehaviours(*this, BehaviourSlot::TimerEvent, nullptr);
}

void Timer::RemoveEnableTarget(int32_t index) { m_targets.RemoveEnable(index); }

void Timer::RemoveDisableTarget(int32_t index) { m_targets.RemoveDisable(index); }
