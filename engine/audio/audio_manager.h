#pragma once
// All game sound: 256 sound sources, 128 voices that play them and are held by integer
// handles, the listener, and the engine under them. The game's manager is g_pAudioManager.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "basics/vector3.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_voice.h"
#include "engine/audio/sound_source.h"
#include "platform/audio/engine.h"
#include "platform/audio/spatializer.h"

constexpr int kSoundSourceCount = 256;
constexpr int kVoiceCount = 128;
constexpr int32_t kNoVoice = -1;
// Allocation flag: a play never takes a busy voice.
constexpr int32_t kAllocateNoSteal = 0x04;

class CAudioManager {
public:
    CAudioManager();
    ~CAudioManager();
    CAudioManager(const CAudioManager&) = delete;
    CAudioManager& operator=(const CAudioManager&) = delete;

    // The engine and its mastering voice; false (logged) when they cannot be made. On a
    // machine without a sound card the engine plays into silence and this succeeds.
    bool Initialise(audio::Output output = audio::Output::Device);
    void Shutdown();
    bool IsInitialised() const { return m_initialised; }

    // The first free source; null (logged) when all are in use.
    CSoundSource* AllocateSoundSource();
    // The new voice's handle, or kNoVoice when no voice could be had. Handles are unique
    // for the run and start at 3.
    int32_t PlaySound(CSoundSource* source, int32_t playFlags, float priority, int32_t allocationFlags);
    void StartVoice(int32_t handle);
    // False once a fade has run out and when nothing is queued or playing.
    bool IsVoicePlaying(int32_t handle) const;
    // A handle stays valid after its sound ends, until its slot is given a new one.
    bool IsVoiceValid(int32_t handle) const;
    void SetVoicePosition(int32_t handle, const CVector3& position);
    void SetVoiceRange(int32_t handle, float innerRadius, float curveDistanceScaler);
    // Raises the pitch by the percentage, at once on a voice that plays.
    void SetVoicePitch(int32_t handle, float percent);
    // A linear fade to silence over the time (below 0 counts as 0), after which the voice
    // stops; only for a voice that has started.
    void FadeOutVoice(int32_t handle, int32_t milliseconds);
    void StopAllVoices();
    void Pause();
    void Resume();
    bool IsPaused() const { return m_paused; }
    void SetMasterVolume(float volume);
    float GetMasterVolume() const { return m_masterVolume; }
    // One frame of the given length: voices fade, move and stream, finished one-shot voices
    // are released, the listener follows the camera. Nothing while paused.
    void Update(int32_t milliseconds);

    // Every voice that plays the source is released (the source is being unloaded).
    void ReleaseVoicesOf(const CSoundSource* source);
    // The slot that carries the handle, or null.
    const CAudioVoice* FindVoice(int32_t handle) const;
    const CAudioListener& GetListener() const { return m_listener; }
    // Null while not initialised; a manual output is mixed through it.
    audio::Engine* GetEngine() const { return m_engine.get(); }

private:
    CAudioVoice* VoiceOf(int32_t handle);
    // The slot of the new play, with its new handle; -1 when none can be had.
    int AllocateVoice(float priority, int32_t allocationFlags);
    // The nearest voice of the lowest priority when the priority is above it; -1 otherwise.
    int FindVoiceToTake(float priority) const;
    void PlayOnVoice(CAudioVoice& voice, CSoundSource* source, int32_t playFlags);
    void StartStream(CAudioVoice& voice);
    void UpdateVoice(CAudioVoice& voice, int32_t milliseconds);
    void Fade(CAudioVoice& voice, int32_t milliseconds);
    void Spatialise(CAudioVoice& voice);
    void Stream(CAudioVoice& voice);
    // Fills the voice's current ring buffer, submits it and moves to the next.
    void SubmitStreamBuffer(CAudioVoice& voice);
    bool IsPlaying(const CAudioVoice& voice) const;
    bool CreateSourceVoice(CAudioVoice& voice, const audio::WaveFormat& format);

    audio::Spatializer m_spatializer;
    std::vector<CSoundSource> m_sources;
    std::array<CAudioVoice, kVoiceCount> m_voices;
    CAudioListener m_listener;
    std::array<int32_t, kVoiceCount> m_voiceHandles;
    bool m_initialised = false;
    float m_masterVolume = 1.0f;
    int32_t m_handleCounter = 2;
    bool m_paused = false;
    std::unique_ptr<audio::Engine> m_engine;
    std::unique_ptr<audio::MasteringVoice> m_masteringVoice;
    audio::DeviceDetails m_deviceDetails;
    audio::DspSettings m_dspSettings;
    // One ring shared by every streamed voice; the engine copies what is submitted.
    std::vector<uint8_t> m_streamRing;
};
