#include "basics/frame_time.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/game_state.h"
#include "game/kinds/player.h"
#include "game/kinds/shield.h"
#include "game/level/level_entity_link.h"
#include "game/particles/particle_emitter.h"

namespace {

enum AreaAction : int32_t { kKill = 1, kWrap = 2, kReflect = 3, kBounce = 4, kClamp = 6 };

void SetMode(GameMode mode) {
    if (g_pGameState) g_pGameState->SetMode(ModeNumber(mode));
}

}  // namespace

void Player::Update() {
    CEntity::Update();
    if (!IsActive()) return;
    if (!EditorModeFlag) ReadInput();
    if (GetHealth() > 0) {
        UpdateAlive();
    } else if (!IsDeathPending()) {
        UpdateDead();
    }
    if (m_invulnerabilityLeft > 0) {
        m_invulnerabilityLeft -= GetFrameTime();
        return;
    }
    RunBehaviours(BehaviourSlot::PlayerFrame, nullptr, true);
}

void Player::UpdateAlive() {
    ProcessControls(false);
    if (!IsInActiveArea()) {
        switch (m_activeArea.areaAction) {
            case kKill:
                Kill();
                m_killCountdown = kKillCountdownFrames;
                SetEnabled(false);
                break;
            case kWrap:
                WrapInActiveArea();
                break;
            case kReflect:
                ReflectAtActiveArea();
                break;
            case kBounce:
                BounceAtActiveArea();
                break;
            case kClamp:
                ClampToActiveArea();
                break;
            default:
                break;
        }
    }
    SampleHistory();
}

void Player::UpdateDead() {
    if (IsDeathEffectPlaying()) return;
    const bool otherAlive = AnotherPlayerAlive();
    // A player whose lives are spent waits while another plays on, losing nothing more.
    if (m_lives <= 0 && otherAlive) return;
    if (!otherAlive) SetMode(GameMode::LostLife);
    --m_lives;
    if (m_lives > 0 && otherAlive && g_pGameState) g_pGameState->RespawnPlayer(*this);
    if (m_lives <= 0 && !otherAlive) SetMode(GameMode::GameOver);
}

// Health lost in the entity's own collision sweep is taken as a death only in its next update,
// which starts the "Destroyed" effect and takes the ship off the field; until then no life goes.
// A player switched off where it was killed is never updated so far, and goes at once.
bool Player::IsDeathPending() const { return IsEnabled() && m_previousHealth > 0; }

// The emitters of the "Destroyed" effect keep the player waiting until they have started and
// their particles have gone. One that is not active (its definition is not in the project, or it
// has played out) keeps no one waiting: it would never start.
bool Player::IsDeathEffectPlaying() const {
    const EffectEmitterSet& set = EffectEmitters(EventNumber(EntityEvent::Destroyed));
    for (CEntity* entity : set.emitters) {
        const auto* emitter = dynamic_cast<const ParticleEmitter*>(entity);
        if (!emitter || !emitter->IsActive()) continue;
        if (emitter->GetAge() <= 0 || emitter->HasLiveParticles()) return true;
    }
    return false;
}

bool Player::AnotherPlayerAlive() const {
    if (!g_pLevelEntityLink) return false;
    for (const CEntity* other : g_pLevelEntityLink->GetLevelEntities()) {
        if (!other || other == this || other->GetKind() != KindNumber(EntityKind::Player)) continue;
        if (other->IsActive() && other->IsEnabled() && other->GetHealth() > 0) return true;
    }
    return false;
}

void Player::ApplyDamage(float amount, CEntity* source) {
    // A shield with a body of its own takes its hits through its own collisions.
    auto* shield = dynamic_cast<Shield*>(m_shield.get());
    if (shield && !shield->GetActor()) amount = shield->Absorb(amount);
    CEntity::ApplyDamage(amount, source);
}

void Player::PerformAction(int32_t code, float value, float previousValue, float multiplier) {
    const CVector2 still{0, 0};
    HandleAction(code, value, previousValue, multiplier, still, still, true);
}
