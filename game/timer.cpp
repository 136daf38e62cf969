#include "game/timer.h"

#include <algorithm>

#include "app/frame_time.h"
#include "game/entity_manager.h"
#include "game/game_globals.h"
#include "game/game_state.h"

namespace {

enum TimerAction : int32_t { kKillPlayers = 2, kGameOver = 3, kLevelComplete = 4 };
constexpr float kKillDamage = 99999.8984375f;
constexpr int32_t kLevelCompleteFlags = 2;

// A stored count past the list is kept as read: only the list's own entries are used.
int32_t UsedTargets(int32_t count) { return std::clamp(count, 0, kTimerTargets); }

void RemoveTarget(int32_t (&targets)[kTimerTargets], int32_t& count, int32_t index) {
    if (index < 0 || index >= UsedTargets(count)) return;
    std::copy(targets + index + 1, targets + kTimerTargets, targets + index);
    targets[kTimerTargets - 1] = -1;
    --count;
}

void KillPlayers() {
    if (!g_pEntityManager) return;
    for (int32_t slot = 0; slot < g_pEntityManager->GetSlotCount(); ++slot) {
        CEntity* entity = g_pEntityManager->GetEntity(slot);
        if (entity && entity->GetKind() == KindNumber(EntityKind::Player)) entity->ApplyDamage(kKillDamage, nullptr);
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
    m_enableCount = m_disableCount = 0;
    std::fill(std::begin(m_enableTargets), std::end(m_enableTargets), -1);
    std::fill(std::begin(m_disableTargets), std::end(m_disableTargets), -1);
    m_action = 0;
    m_resetMode = 0;
    m_popUp = m_upgrade = -1;
    m_time = m_startTime = m_timeAtLastCheckpoint = 0;
    m_increment = m_expired = m_loop = 0;
}

void Timer::SetTime(float time) { m_time = m_startTime = m_timeAtLastCheckpoint = time; }

void Timer::OnEnabled() {
    if (!m_expired) return;
    m_expired = 0;
    m_time = m_startTime;
}

void Timer::Update() {
    if (!IsEnabled()) return;
    m_time += m_increment ? GetFrameTime() : -GetFrameTime();
    if (m_time > 0 || m_expired) return;
    Expire();
    if (m_loop) {
        m_expired = 0;
        m_time = m_startTime;
    }
}

void Timer::Expire() {
    m_expired = 1;
    if (g_pGameState) {
        for (int32_t i = 0; i < UsedTargets(m_enableCount); ++i) g_pGameState->ActivateObject(m_enableTargets[i]);
        for (int32_t i = 0; i < UsedTargets(m_disableCount); ++i) g_pGameState->DeactivateObject(m_disableTargets[i]);
    }
    // SEAM: a pop-up UID of 0 or more starts that HUD pop-up here (CHUD::TriggerPopUp), and an
    // upgrade id of 0 or more is applied to every player's upgrades (ApplyUpgrade).
    RunAction();
    // SEAM: the behaviour manager runs the timer's binding of slot 16 and then the game's, with
    // the timer as the system.
}

void Timer::RunAction() const {
    switch (m_action) {
        case kKillPlayers:
            KillPlayers();
            break;
        case kGameOver:
            if (g_pGameState) g_pGameState->SetMode(ModeNumber(GameMode::GameOver));
            break;
        case kLevelComplete:
            if (g_pGameState) g_pGameState->SetCompletionFlags(kLevelCompleteFlags);
            break;
        default:
            break;
    }
}

void Timer::RemoveEnableTarget(int32_t index) { RemoveTarget(m_enableTargets, m_enableCount, index); }

void Timer::RemoveDisableTarget(int32_t index) { RemoveTarget(m_disableTargets, m_disableCount, index); }
