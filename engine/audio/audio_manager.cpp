/*
 * Hands out sound sources and plays them on a fixed pool of voices, each play known to its caller
 * by a handle. PlaySound claims a slot and, unless the sound is streamed, makes the engine voice
 * and queues its data; StartVoice then sets it going. A streamed sound gets its engine voice only
 * in StartVoice, which opens the file and queues the first ring buffer. Calls that take a handle
 * look the slot up again, so a handle whose slot was reused finds nothing.
 */
#include "engine/audio/audio_manager.h"

#include <algorithm>

#include "basics/logging.h"
#include "platform/audio/result_text.h"
#include "platform/os/result_code.h"

namespace {

constexpr float kSpeedOfSound = 343.5f;
constexpr float kMaxFrequencyRatio = 2.0f;
// Voices this far from the listener, and bounded ones, are never taken from their sound.
constexpr float kFarthestTaken = 9999.0f;

void LogEngineFailure(const char* format, os::Result result) {
    LogSystemMessage(format, os::ResultName(result), audio::ResultDescription(result));
}

}  // namespace

// AllocateSoundSource hands out pointers into m_sources, so it gets its full size here and must
// not grow later. Every slot starts with handle 1, which no play is given: the counter stands at 2
// and is raised before use, so the first handle is 3.
CAudioManager::CAudioManager() : m_streamRing(kStreamBufferCount * kStreamBufferBytes) {
    m_sources.reserve(kSoundSourceCount);
    for (int i = 0; i < kSoundSourceCount; ++i) m_sources.emplace_back(this);
    m_voiceHandles.fill(1);
}

CAudioManager::~CAudioManager() { Shutdown(); }

bool CAudioManager::Initialise(audio::Output output) {
    if (m_initialised) return true;
    const os::Result created = audio::Engine::Create(output, m_engine);
    if (os::Failed(created)) {
        LogEngineFailure("Unable to create XAudio.  XAudio2 reported %s - %s\n", created);
        return false;
    }
    if (m_engine->IsSilent()) LogSystemMessage("No audio device could be opened: the game plays without sound.\n");
    m_engine->GetDeviceDetails(0, m_deviceDetails);
    m_spatializer.Initialise(m_deviceDetails.channelMask, kSpeedOfSound);
    m_dspSettings = audio::DspSettings{};
    m_dspSettings.sourceChannels = 1;
    m_dspSettings.destinationChannels = m_deviceDetails.outputChannels;
    m_dspSettings.matrix.assign(m_deviceDetails.outputChannels, 0.0f);
    const os::Result mastering = m_engine->CreateMasteringVoice(m_masteringVoice);
    if (os::Failed(mastering)) {
        LogEngineFailure("Unable to create XAudio Mastering Voice.  XAudio2 reported %s - %s\n", mastering);
        m_engine.reset();
        return false;
    }
    m_initialised = true;
    m_paused = false;
    return true;
}

// Takes things down from the top: source voices first, as they play into the mastering voice, and
// the engine last. The destructor calls it too, so it must also work when nothing was initialised
// or after an earlier shutdown.
void CAudioManager::Shutdown() {
    StopAllVoices();
    for (CSoundSource& source : m_sources) source.Unload();
    m_dspSettings.matrix.clear();
    m_masteringVoice.reset();
    m_engine.reset();
    m_initialised = false;
    m_paused = false;
}

CSoundSource* CAudioManager::AllocateSoundSource() {
    for (CSoundSource& source : m_sources) {
        if (!source.IsInUse()) return &source;
    }
    LogSystemMessage("Error: %s\n", "No Free SoundSource instances.");
    return nullptr;
}

int32_t CAudioManager::PlaySound(CSoundSource* source, int32_t playFlags, float priority, int32_t allocationFlags) {
    if (!m_initialised || source == nullptr) return kNoVoice;
    const int slot = AllocateVoice(priority, allocationFlags);
    if (slot < 0) return kNoVoice;
    CAudioVoice& voice = m_voices[slot];
    voice.inUse = true;
    voice.priority = priority;
    PlayOnVoice(voice, source, playFlags);
    return m_voiceHandles[slot];
}

// Prefers the first free slot and takes a busy one only when all 128 are in use. The slot's new
// handle replaces the old one, which from then on finds no voice.
int CAudioManager::AllocateVoice(float priority, int32_t allocationFlags) {
    int slot = -1;
    for (int i = 0; i < kVoiceCount && slot < 0; ++i) {
        if (!m_voices[i].inUse) slot = i;
    }
    if (slot < 0 && (allocationFlags & kAllocateNoSteal) == 0) {
        slot = FindVoiceToTake(priority);
        if (slot >= 0) m_voices[slot].Release();
    }
    if (slot >= 0) m_voiceHandles[slot] = ++m_handleCounter;
    return slot;
}

// Runs only with every slot in use. Only voices of the lowest priority are candidates: with a
// lowest of 1 and a request of 3, a voice of 2 is not taken, even when every voice of 1 is bounded
// or too far and the answer is -1. Distances are compared in whole units, so 12.2 and 12.9 tie and
// the earlier slot stays.
int CAudioManager::FindVoiceToTake(float priority) const {
    float lowest = m_voices[0].priority;
    for (const CAudioVoice& voice : m_voices) lowest = std::min(lowest, voice.priority);
    if (!(priority > lowest)) return -1;
    int nearest = -1;
    int nearestDistance = static_cast<int>(kFarthestTaken);
    for (int i = 0; i < kVoiceCount; ++i) {
        const CAudioVoice& voice = m_voices[i];
        if (voice.priority != lowest || voice.bounded) continue;
        const float distance = (voice.position - m_listener.GetPosition()).Length();
        if (!(distance < kFarthestTaken)) continue;
        if (static_cast<int>(distance) < nearestDistance) {
            nearestDistance = static_cast<int>(distance);
            nearest = i;
        }
    }
    return nearest;
}

void CAudioManager::PlayOnVoice(CAudioVoice& voice, CSoundSource* source, int32_t playFlags) {
    voice.playFlags = playFlags;
    voice.source = source;
    voice.started = false;
    // Nothing is opened for a streamed play yet; started stays false so that StartVoice resets the
    // voice before opening the file.
    if (source->streamed) return;
    if ((playFlags & kPlayLooping) != 0) source->buffer.loopCount = audio::kLoopInfinite;
    if (CreateSourceVoice(voice, source->format)) {
        // Queued before the voice starts, so that Update finds a buffer and does not release a
        // one-shot play as finished while it waits for StartVoice.
        const os::Result submitted = voice.sourceVoice->SubmitSourceBuffer(source->buffer);
        if (os::Failed(submitted)) {
            LogEngineFailure("Unable to submit source buffer.  XAudio2 reported %s - %s\n", submitted);
            voice.sourceVoice.reset();
        }
    }
    // Needed after a failure as well: it sets started, by which Update recognises a one-shot play
    // without an engine voice and frees its slot.
    voice.Reset();
}

bool CAudioManager::CreateSourceVoice(CAudioVoice& voice, const audio::WaveFormat& format) {
    const os::Result created = m_engine->CreateSourceVoice(voice.sourceVoice, format, 0, kMaxFrequencyRatio);
    if (os::Succeeded(created)) return true;
    LogEngineFailure("Unable to create source voice.  XAudio2 reported %s - %s\n", created);
    return false;
}

void CAudioManager::StartVoice(int32_t handle) {
    CAudioVoice* voice = VoiceOf(handle);
    // A slot whose play has ended keeps its handle but has nothing left to start.
    if (!m_initialised || voice == nullptr || !voice->inUse) return;
    // Only a streamed play arrives here not started. The reset has to precede StartStream, since
    // it clears the ogg mark that OpenStream sets; it also replaces a position set since
    // PlaySound.
    if (!voice->started) voice->Reset();
    if (voice->sourceVoice) {
        voice->sourceVoice->Start();
        // No time passes, so a fade does not advance, but a positional voice gets its output
        // levels and pitch without waiting for the next Update.
        UpdateVoice(*voice, 0);
        return;
    }
    if (voice->IsStreamed()) StartStream(*voice);
}

void CAudioManager::StartStream(CAudioVoice& voice) {
    audio::WaveFormat format;
    if (!voice.OpenStream(format)) return;
    if (!CreateSourceVoice(voice, format)) {
        voice.CloseStream();
        return;
    }
    voice.sourceVoice->Start();
    SubmitStreamBuffer(voice);
}

// A full 65536 bytes go out even after a short last read, because FillStreamBuffer pads with
// silence. The end flag is tested after the fill, which is what sets it. The buffer index runs 0,
// 1, 2, 0.
void CAudioManager::SubmitStreamBuffer(CAudioVoice& voice) {
    uint8_t* buffer = m_streamRing.data() + static_cast<size_t>(voice.bufferIndex) * kStreamBufferBytes;
    voice.FillStreamBuffer(buffer);
    audio::Buffer submitted;
    submitted.audioBytes = static_cast<uint32_t>(kStreamBufferBytes);
    submitted.audioData = buffer;
    if (voice.endOfStream) submitted.flags = audio::kEndOfStream;
    voice.sourceVoice->SubmitSourceBuffer(submitted);
    voice.bufferIndex = (voice.bufferIndex + 1) % kStreamBufferCount;
}

bool CAudioManager::IsVoicePlaying(int32_t handle) const {
    const CAudioVoice* voice = FindVoice(handle);
    return voice != nullptr && IsPlaying(*voice);
}

// A fade that has run out counts as ended even while buffers are still queued, which lets Update
// release a one-shot voice.
bool CAudioManager::IsPlaying(const CAudioVoice& voice) const {
    if (voice.fading && voice.fadeTimeLeft <= 0) return false;
    return voice.sourceVoice && voice.sourceVoice->GetState().buffersQueued > 0;
}

bool CAudioManager::IsVoiceValid(int32_t handle) const { return FindVoice(handle) != nullptr; }

const CAudioVoice* CAudioManager::FindVoice(int32_t handle) const {
    for (int i = 0; i < kVoiceCount; ++i) {
        if (m_voiceHandles[i] == handle) return &m_voices[i];
    }
    return nullptr;
}

CAudioVoice* CAudioManager::VoiceOf(int32_t handle) { return const_cast<CAudioVoice*>(FindVoice(handle)); }

void CAudioManager::SetVoicePosition(int32_t handle, const CVector3& position) {
    if (CAudioVoice* voice = VoiceOf(handle)) voice->position = position;
}

void CAudioManager::SetVoiceRange(int32_t handle, float innerRadius, float curveDistanceScaler) {
    if (CAudioVoice* voice = VoiceOf(handle)) {
        voice->innerRadius = innerRadius;
        voice->curveDistanceScaler = curveDistanceScaler;
    }
}

void CAudioManager::SetVoicePitch(int32_t handle, float percent) {
    CAudioVoice* voice = VoiceOf(handle);
    if (voice == nullptr) return;
    voice->pitch = percent / 100.0f;
    // For 20 percent the stored pitch is 0.2 and the ratio 1.2.
    if (voice->sourceVoice) voice->sourceVoice->SetFrequencyRatio(1.0f + percent / 100.0f);
}

void CAudioManager::FadeOutVoice(int32_t handle, int32_t milliseconds) {
    CAudioVoice* voice = VoiceOf(handle);
    if (voice == nullptr || !voice->inUse || !voice->started) return;
    voice->fading = true;
    voice->fadeTimeLeft = std::max(milliseconds, 0);
}

void CAudioManager::StopAllVoices() {
    for (CAudioVoice& voice : m_voices) voice.Release();
}

void CAudioManager::ReleaseVoicesOf(const CSoundSource* source) {
    for (CAudioVoice& voice : m_voices) {
        if (voice.inUse && voice.source == source) voice.Release();
    }
}

void CAudioManager::Pause() {
    if (m_paused) return;
    if (m_engine) m_engine->StopEngine();
    m_paused = true;
}

void CAudioManager::Resume() {
    if (!m_paused) return;
    if (m_engine) m_engine->StartEngine();
    m_paused = false;
}

void CAudioManager::SetMasterVolume(float volume) {
    m_masterVolume = std::max(volume, 0.0f);
    if (m_masteringVoice) {
        m_masteringVoice->SetVolume(m_masterVolume);
    } else {
        LogSystemMessage("Error: %s\n", "Setting PrimaryBuffer Volume");
    }
}
