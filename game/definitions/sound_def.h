#pragma once
// A sound of the sound bank: one WAV or Ogg Vorbis file in the project's "audio" folder
// and the settings it plays with, and while a level plays, its loaded instance.
#include <cstdint>
#include <deque>
#include <memory>

class CSoundSource;
class SoundDef;

constexpr int kSoundNameCapacity = 128;
constexpr int kSoundFileCapacity = 256;
constexpr int kSoundTextCapacity = 256;

// The sound source a sound loaded and the voices of its plays.
class SoundInstance {
public:
    explicit SoundInstance(const SoundDef* sound) : m_sound(sound) {}
    ~SoundInstance() { Release(); }
    SoundInstance(const SoundInstance&) = delete;
    SoundInstance& operator=(const SoundInstance&) = delete;

    // Releases what it held, then takes a sound source and loads the sound's file into
    // it; nothing while the audio manager is not initialised.
    void LoadSource();
    // The handle of the new voice; kNoVoice when nothing plays (no initialised manager,
    // no source, or no voice to be had).
    int32_t Play(float priority);
    // Stops every voice of its plays and unloads its source.
    void Release();

    CSoundSource* GetSource() const { return m_source; }
    const std::deque<int32_t>& GetHandles() const { return m_handles; }

private:
    const SoundDef* m_sound;
    CSoundSource* m_source = nullptr;
    std::deque<int32_t> m_handles;
};

class SoundDef {
public:
    SoundDef() = default;
    SoundDef(const SoundDef&) = delete;
    SoundDef& operator=(const SoundDef&) = delete;

    // The instance's play; kNoVoice without an instance.
    int32_t Play(float priority);

    int32_t id = -1;
    char16_t name[kSoundNameCapacity] = {};
    char16_t fileName[kSoundFileCapacity] = {};
    // Stored; playing does not use them.
    float volume = 1.0f;
    float flatValue = 0.0f;
    // The voice's inner radius and curve distance scaler.
    float minimumDistance = 100.0f;
    float maximumDistance = 1000.0f;
    bool positional = true;
    bool looping = false;
    bool streamed = false;
    // Stored; playing does not use it.
    char16_t text[kSoundTextCapacity] = {};
    // Percent; each play raises the pitch by a random amount up to this.
    float pitchVariation = 5.0f;
    // Between the bank's CreateInstances and ReleaseInstances.
    std::unique_ptr<SoundInstance> instance;
};
