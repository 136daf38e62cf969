/*
 * Runs the shield's frame: it follows the owner, moves the timers on, repairs strength, takes a
 * new button press, and then spends or refills power. IsOn is asked once, after repair and press,
 * and its answer picks RunOn or RunOff. The steps use m_owner unchecked and rely on the test at
 * the top of Update. Sounds and particles go through KeepEffectGoing and StopEffect, which may be
 * called frame after frame.
 */
#include <algorithm>

#include "basics/frame_time.h"
#include "engine/audio/audio_globals.h"
#include "engine/audio/audio_manager.h"
#include "engine/camera/camera.h"
#include "engine/model_info/model_info.h"
#include "engine/model_info/tag_point.h"
#include "engine/models/skinned_model.h"
#include "game/definitions/sound_cue.h"
#include "game/entities/entity_action.h"
#include "game/game_globals.h"
#include "game/kinds/shield.h"
#include "game/particles/particle_emitter.h"

namespace {

// A reading has to be above this, not equal to it, for this frame and the previous one alike.
constexpr float kButtonPressed = 0.15f;
constexpr float kSpriteLift = 0.1f;  // towards the camera, so the shield draws over its owner's sprite
constexpr int32_t kFadeOutMilliseconds = 500;
constexpr float kCuePriority = 0.5f;

bool IsRunning(const ParticleEmitter& emitter) { return emitter.IsActive() && !emitter.IsStopped(); }

bool IsPlaying(int32_t voice) { return voice != kNoVoice && g_pAudioManager && g_pAudioManager->IsVoicePlaying(voice); }

}  // namespace

// Without a live owner the whole step is skipped, so timers, strength and power stand still. The
// active time runs down whether or not the shield is on.
void Shield::Update() {
    if (!m_owner || !m_owner->IsActive() || !m_owner->IsEnabled()) return;
    FollowOwner();
    const float frameTime = GetFrameTime();
    m_timeSinceHit += frameTime;
    m_activeTimeLeft = std::max(m_activeTimeLeft - frameTime, 0.0f);
    Repair();
    TakeNewPress();
    const bool on = IsOn();
    on ? RunOn() : RunOff();
    // Stored after RunOff, which needs last frame's value to see that the shield has just gone
    // off.
    m_wasOn = on ? 1 : 0;
    MoveEmitters();
}

void Shield::FollowOwner() {
    ProcessControls(false);
    m_owner->GetWorldPosition(m_position);
    m_owner->GetWorldRotation(m_rotation);
    CModelInfo* info = m_owner->GetModelInfo();
    CTagPoint* tag = (m_parentTag >= 0 && info) ? info->GetTagPoint(m_parentTag) : nullptr;
    CSprite* sprite = m_owner->GetSprite();
    if (tag) {
        m_position = sprite ? tag->GetSpritePosition(sprite) : tag->GetWorldPosition(m_owner->GetModel());
        m_rotation = sprite ? tag->GetSpriteRotation(sprite) : tag->GetWorldRotation(m_owner->GetModel());
    }
    // Done last, so the lift also applies to a position taken from the tag point.
    if (sprite && g_pGameCamera) {
        CVector3 direction;
        g_pGameCamera->CalculateDirection(&direction);
        m_position += direction * kSpriteLift;
    }
}

int32_t Shield::PressedShieldButton() const {
    const int32_t* block = m_owner->ControlBlock();
    for (int32_t button = 0; button < kControlButtons; ++button) {
        const bool shields = block[kFirstButtonEntry + button] == static_cast<int32_t>(EntityAction::Shields);
        if (shields && m_owner->Controls().buttons[button] > kButtonPressed) return button;
    }
    return -1;
}

// A press is new when the button was not above the limit last frame: 0.1 then 0.6 starts the press
// time, 0.6 twice does not. A press during a cool-down is kept, because m_pressTimeLeft runs down
// only in RunOn.
void Shield::TakeNewPress() {
    if (m_alwaysOn) return;
    const int32_t button = PressedShieldButton();
    if (button < 0 || m_owner->PreviousControls().buttons[button] > kButtonPressed) return;
    if (m_power > 0) m_pressTimeLeft = m_pressDuration;
}

// Does not ask IsOn, so a shield worn down to 0 can regain strength and come on again.
void Shield::Repair() {
    if (!m_canRepair || m_timeSinceHit <= m_timeBeforeRepair) return;
    // A repair time of 0 or less repairs at once instead of dividing by it.
    const float repaired =
        m_repairTime > 0 ? m_strength + (m_timeSinceHit - m_timeBeforeRepair) / m_repairTime : m_maximumStrength;
    m_strength = std::min(repaired, m_maximumStrength);
    if (m_strength < m_maximumStrength) {
        KeepEffectGoing(ShieldEffect::Repair, m_repairVoice);
    } else {
        StopEffect(ShieldEffect::Repair, m_repairVoice);
    }
}

void Shield::RunOn() {
    const float frameTime = GetFrameTime();
    m_refillTimer = 0;
    // A drain time of 0 or less (the default) never drains instead of dividing by it.
    if (m_drainTime > 0) m_power = std::max(m_power - frameTime * 100.0f / m_drainTime, 0.0f);
    m_pressTimeLeft = std::max(m_pressTimeLeft - frameTime, 0.0f);
    KeepEffectGoing(ShieldEffect::On, m_onVoice);
}

void Shield::RunOff() {
    const float frameTime = GetFrameTime();
    m_refillTimer += frameTime;
    // The timer restarts from 0 whenever the shield is on, so the wait is counted from the last
    // frame it was on.
    if (m_refillTimer > m_timeBeforeRefill) {
        m_power = m_refillTime > 0 ? std::min(m_power + frameTime * 100.0f / m_refillTime, 100.0f) : 100.0f;
    }
    m_coolDownLeft = std::max(m_coolDownLeft - frameTime, 0.0f);
    StopEffect(ShieldEffect::On, m_onVoice);
    // Set after the countdown above, so the frame in which the shield goes off does not shorten
    // the cool-down.
    if (m_wasOn) m_coolDownLeft = m_coolDownTime;
}

void Shield::MoveEmitters() {
    const float frameTime = GetFrameTime();
    CVector3 at;
    m_owner->GetWorldPosition(at);
    for (int32_t i = 0; i < kShieldEffects; ++i) {
        ParticleEmitter* emitter = m_emitters[i];
        if (!emitter) continue;
        // Runs for stopped emitters too, so their remaining particles keep moving while the shield
        // is off.
        emitter->UpdateParticles(frameTime);
        // The hit burst stays where the hit was.
        if (i != Index(ShieldEffect::Hit)) emitter->SetPosition(at);
    }
}

void Shield::KeepEffectGoing(ShieldEffect effect, int32_t& voice) {
    ParticleEmitter* emitter = m_emitters[Index(effect)];
    // Restarting a running emitter each frame would keep throwing it back to its beginning.
    if (emitter && !IsRunning(*emitter)) emitter->Restart();
    if (!IsPlaying(voice)) PlayCue(effect, voice);
}

void Shield::StopEffect(ShieldEffect effect, int32_t& voice) {
    if (ParticleEmitter* emitter = m_emitters[Index(effect)]) emitter->SetStopped(true);
    if (voice != kNoVoice && g_pAudioManager) g_pAudioManager->FadeOutVoice(voice, kFadeOutMilliseconds);
    // Forgetting the voice means that later calls, which RunOff makes each frame, do not start the
    // fade again.
    voice = kNoVoice;
}

void Shield::PlayCue(ShieldEffect effect, int32_t& voice) {
    SoundCue* cue = m_cues[Index(effect)];
    if (!cue) return;
    // The cue belongs to the sound bank, not to this shield, so priority and position are set
    // before each play. With no cue the caller's voice stays unchanged.
    cue->priority = kCuePriority;
    cue->position = m_position;
    voice = cue->Play();
}
