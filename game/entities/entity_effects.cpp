/*
 * Plays the effect of one event on an entity: it runs the event's action, finds the effect in the
 * model info, brings the model and the sprite to the entity's place, then starts or stops what the
 * effect names. The effect position is worked out once, and the sound and the particles share it.
 * Switching an effect off fades its sound and stops its emitters; the feel and the sprite change
 * are only ever started. The voice kept for each event is how a later call finds the sound that an
 * earlier one began.
 */
#include <cmath>
#include <utility>

#include "basics/angles.h"
#include "basics/vector_helpers.h"
#include "engine/audio/audio_globals.h"
#include "engine/audio/audio_manager.h"
#include "engine/camera/camera.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_manager.h"
#include "engine/model_info/event_effect.h"
#include "engine/model_info/model_info.h"
#include "engine/model_info/tag_point.h"
#include "engine/models/skinned_model.h"
#include "game/definitions/sound_bank.h"
#include "game/definitions/sound_cue.h"
#include "game/entities/entity.h"
#include "game/game_globals.h"
#include "game/game_state.h"

namespace {

constexpr float kPlayPriority = 0.5f;
constexpr int32_t kFadeOutMilliseconds = 500;
constexpr float kBankThreshold = 0.001f;
constexpr float kUpsideDown = -0.9f;
constexpr float kMicroPauseSeconds = 0.06f;

bool HasBank(const CVector3& bank) {
    return std::fabs(bank.x) > kBankThreshold || std::fabs(bank.y) > kBankThreshold ||
           std::fabs(bank.z) > kBankThreshold;
}

}  // namespace

void CEntity::PlayEffect(int32_t event, bool on) {
    if (!m_modelInfo || event < 0 || event >= kEntityEventCount) return;
    const int32_t damage = EventNumber(EntityEvent::Damage);
    // Runs before the effect is looked up, so an event without an effect still has its action.
    // Damage is left out here.
    if (on && event != damage) RunEventAction(event, m_lastDamageSource);
    const CEventEffect* effect = m_modelInfo->GetEventEffect(event);
    if (!effect) return;
    const CVector3& offset = effect->m_rotationOffset;
    // A zero offset leaves the one set by an earlier effect in place.
    if (offset.x != 0 || offset.y != 0 || offset.z != 0) m_rotationOffset = offset;
    if (m_model) {
        m_model->SetPosition(m_position);
        m_model->SetRotation(m_rotation);
    }
    if (m_sprite) {
        m_sprite->SetPosition(m_position.x, m_position.y, m_position.z, m_sprite->GetSpace());
        m_sprite->SetRotation(m_rotation.z);
    }
    // Comes after the model and the sprite are placed, since a tag point takes its position from
    // one of them.
    const CVector3 at = EffectPosition(*effect, event);
    PlayEffectSound(event, *effect, at, on);
    // A bank within 0.001 of zero on all three axes counts as none and keeps the targets already
    // set.
    if (HasBank(effect->m_bank)) m_bankTargets = effect->m_bank;
    if (on) StartEffectFeel(*effect);
    PlayEffectParticles(event, *effect, at, on);
    if (on) ShowEffectSprite(*effect);
}

// The entity's sprite becomes the one the effect names and plays it, unless it shows it already.
void CEntity::ShowEffectSprite(const CEventEffect& effect) {
    if (effect.m_spriteIndex < 0 || !m_sprite || !g_pSpriteManager) return;
    if (m_sprite->GetLibraryGroup() == effect.m_spriteGroup && m_sprite->GetSpriteId() == effect.m_spriteIndex) return;
    if (g_pSpriteManager->BuildSpriteFromLibrary(m_sprite, effect.m_spriteGroup, effect.m_spriteIndex)) m_sprite->Play();
}

// Needs m_modelInfo, which PlayEffect has checked. A tag point wins, on the sprite before the
// model; a contact point serves only Damage without a tag. A tag with neither sprite nor model
// falls through to the entity's position.
CVector3 CEntity::EffectPosition(const CEventEffect& effect, int32_t event) const {
    CTagPoint* tag = effect.m_tagPoint >= 0 ? m_modelInfo->GetTagPoint(effect.m_tagPoint) : nullptr;
    if (tag && m_sprite) return tag->GetSpritePosition(m_sprite);
    if (tag && m_model) return tag->GetWorldPosition(m_model);
    if (!tag && event == EventNumber(EntityEvent::Damage) && !m_contactPoints.empty()) return m_contactPoints.front();
    return m_position;
}

void CEntity::PlayEffectSound(int32_t event, const CEventEffect& effect, const CVector3& at, bool on) {
    if (!g_pAudioManager) return;
    // 0 means no voice, so only a number above 0 is asked about.
    const auto voice = static_cast<int32_t>(std::as_const(m_events)->effectVoices[event]);
    const bool playing = voice > 0 && g_pAudioManager->IsVoicePlaying(voice);
    if (!on) {
        if (playing) g_pAudioManager->FadeOutVoice(voice, kFadeOutMilliseconds);
        return;
    }
    // A voice still playing leaves the cue null, so an event played every frame doesn't stack its
    // sound.
    SoundCue* cue = (g_pSoundBank && !playing) ? g_pSoundBank->FindCue(effect.m_soundCue) : nullptr;
    if (!cue) return;
    cue->priority = kPlayPriority;
    cue->position = at;
    const int32_t handle = cue->Play();
    m_events->effectVoices[event] = handle == kNoVoice ? 0 : static_cast<uint32_t>(handle);
}

void CEntity::StartEffectFeel(const CEventEffect& effect) {
    if (effect.m_selfRighting && m_model) {
        // For unit vectors, below -0.9 means tipped more than about 154 degrees from the reference
        // up.
        if (DotProduct(m_rotation.UpFromAngles(), m_referenceUp) < kUpsideDown) {
            m_selfRighting = 1;
            // A bank z of 0.5 gives a half-turn roll; 0, 1 or -0.5 gives none.
            m_selfRightingRoll = (m_bankAngles.z > 0 && m_bankAngles.z < 1) ? kPi : 0.0f;
        }
    }
    if (effect.m_useCameraShake && g_pGameCamera) {
        g_pGameCamera->StartShake(effect.m_cameraShakeSeverity, effect.m_cameraShakeDuration, effect.m_cameraRoll != 0);
    }
    if (effect.m_useSlowMotion && g_pGameState) {
        g_pGameState->SetSlowMotion(effect.m_slowMotionDuration, effect.m_slowMotionSpeed);
    }
    if (effect.m_useMicroPause && g_pGameState) g_pGameState->SetMicroPause(kMicroPauseSeconds);
    if (effect.m_animation >= 0) PlayAnimation(static_cast<uint32_t>(effect.m_animation));
}
