#include "engine/audio/audio_manager.h"

#include <algorithm>

#include "platform/gfx/math/math_vector.h"

namespace {

// The emitter stands just beside the listener: the sound's level comes from its range,
// its pitch from the voice's own movement.
constexpr float kEmitterOffset = 1.002f;

audio::Vector3 ToAudio(const gfx::Vec3& v) { return {v.x, v.y, v.z}; }

float ClampAxis(float value, float low, float high) { return std::min(std::max(value, low), high); }

}  // namespace

void CAudioManager::Update(int32_t milliseconds) {
    if (!m_initialised || m_paused) return;
    milliseconds = std::max(milliseconds, 0);
    if (m_engine) m_engine->AdvancePacedOutput(static_cast<uint32_t>(milliseconds));
    for (CAudioVoice& voice : m_voices) {
        const bool oneShot = (voice.playFlags & kPlayOneShot) != 0;
        if (voice.sourceVoice) {
            UpdateVoice(voice, milliseconds);
            if (oneShot && voice.started && !IsPlaying(voice)) voice.Release();
        } else if (oneShot && voice.inUse && voice.started) {
            // Its engine voice or stream could not be made, so it will never play.
            voice.Release();
        }
    }
    m_listener.Update();
}

void CAudioManager::UpdateVoice(CAudioVoice& voice, int32_t milliseconds) {
    if (voice.bounded) {
        const CVector3& listener = m_listener.GetPosition();
        voice.position = CVector3{ClampAxis(listener.x, voice.boundsMin.x, voice.boundsMax.x),
                                  ClampAxis(listener.y, voice.boundsMin.y, voice.boundsMax.y),
                                  ClampAxis(listener.z, voice.boundsMin.z, voice.boundsMax.z)};
    }
    if (voice.fading) Fade(voice, milliseconds);
    if ((voice.playFlags & kPlayNotPositional) == 0) Spatialise(voice);
    voice.previousPosition = voice.position;
    voice.hasPreviousPosition = true;
    if ((voice.playFlags & kPlayStreamed) != 0) Stream(voice);
}

void CAudioManager::Fade(CAudioVoice& voice, int32_t milliseconds) {
    voice.fadeTimeLeft -= milliseconds;
    if (voice.fadeTimeLeft > 0) {
        const float lost = voice.volume / static_cast<float>(voice.fadeTimeLeft) * static_cast<float>(milliseconds);
        // A step longer than the time left would take the volume below silence.
        voice.volume = std::max(voice.volume - lost, 0.0f);
    }
    voice.sourceVoice->SetVolume(voice.volume);
    if (voice.fadeTimeLeft < 0) voice.sourceVoice->Stop(audio::kPlayTails);
}

void CAudioManager::Spatialise(CAudioVoice& voice) {
    audio::Emitter emitter;
    emitter.front = ToAudio(gfx::Vec3Normalize(voice.orientation));
    emitter.top = audio::Vector3{0.0f, 1.0f, 0.0f};
    const CVector3& listener = m_listener.GetPosition();
    emitter.position = audio::Vector3{listener.x - kEmitterOffset, listener.y, listener.z};
    if (voice.hasPreviousPosition) emitter.velocity = ToAudio(gfx::Vec3Normalize(voice.position - voice.previousPosition));
    emitter.innerRadius = voice.innerRadius;
    emitter.curveDistanceScaler = voice.curveDistanceScaler;
    emitter.channelCount = 1;
    emitter.dopplerScaler = 1.0f;
    m_spatializer.Calculate(m_listener.Get(), emitter, m_dspSettings);
    voice.sourceVoice->SetOutputMatrix(1, m_dspSettings.destinationChannels, m_dspSettings.matrix.data());
    voice.sourceVoice->SetFrequencyRatio(voice.pitch + m_dspSettings.dopplerFactor);
}

void CAudioManager::Stream(CAudioVoice& voice) {
    // Once the last buffer is in, the voice plays out what it holds and then ends.
    if (voice.endOfStream || (!voice.file.IsOpen() && !voice.oggStream.IsOpen())) return;
    if (voice.sourceVoice->GetState().buffersQueued > 1) return;
    SubmitStreamBuffer(voice);
}
