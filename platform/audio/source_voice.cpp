/*
 * Plays one sound through one OpenAL source, with an OpenAL buffer for each buffer submitted. Once
 * queued, those buffers are tracked by the source's queue alone, and are deleted as they come off
 * it, in ReclaimPlayedBuffers or in the destructor. m_started holds what the caller asked for, the
 * source's state what is really sounding; the two differ when a started voice runs dry. The
 * private helpers rely on their caller having made the context current.
 */
#include "platform/audio/source_voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/al_device.h"

namespace audio {

namespace {

constexpr float kMinFrequencyRatio = 1.0f / 1024.0f;
constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

// NaN fails the comparison and gives 0 too.
float NotBelowZero(float value) { return value > 0.0f ? value : 0.0f; }

// OpenAL keeps the first error until it is read, and ContextScope clears it on entry, so this
// reports on all the AL calls since then or since the last reading, not just the latest one.
os::Result ResultOfLastCall() {
    switch (alGetError()) {
        case AL_NO_ERROR: return os::S_OK;
        case AL_OUT_OF_MEMORY: return os::E_OUTOFMEMORY;
        case AL_INVALID_VALUE:
        case AL_INVALID_ENUM: return os::E_INVALIDARG;
        default: return os::E_FAIL;
    }
}

}  // namespace

SourceVoice::SourceVoice(std::shared_ptr<detail::AlDevice> device, uint32_t source, int32_t format, uint32_t channels,
                         uint32_t samplesPerSecond, uint32_t blockAlign, float maxFrequencyRatio)
    : m_device(std::move(device)),
      m_source(source),
      m_format(format),
      m_channels(channels),
      m_samplesPerSecond(samplesPerSecond),
      m_blockAlign(blockAlign),
      m_maxFrequencyRatio(maxFrequencyRatio) {}

SourceVoice::~SourceVoice() {
    detail::ContextScope scope(*m_device);
    // Buffers cannot be taken off a looping source.
    alSourcei(m_source, AL_LOOPING, AL_FALSE);
    // Stopping marks the whole queue as played; buffers still pending could not be unqueued.
    alSourceStop(m_source);
    ALint queued = 0;
    alGetSourcei(m_source, AL_BUFFERS_QUEUED, &queued);
    for (ALint i = 0; i < queued; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_source, 1, &buffer);
        alDeleteBuffers(1, &buffer);
    }
    alDeleteSources(1, &m_source);
}

os::Result SourceVoice::SubmitSourceBuffer(const Buffer& buffer) {
    // With 4-byte frames 1003 bytes are cut to 1000, and 3 bytes to 0, which is refused.
    // m_blockAlign is not 0, as CreateSourceVoice only accepts formats with frames of at least one
    // byte.
    const uint32_t bytes = buffer.audioBytes - buffer.audioBytes % m_blockAlign;
    if (bytes == 0 || buffer.audioData == nullptr) return os::E_INVALIDARG;
    if (buffer.loopCount != 0 && buffer.loopCount != kLoopInfinite) return os::E_INVALIDARG;
    detail::ContextScope scope(*m_device);
    ReclaimPlayedBuffers();
    ALuint id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, m_format, buffer.audioData, static_cast<ALsizei>(bytes), static_cast<ALsizei>(m_samplesPerSecond));
    if (const os::Result result = ResultOfLastCall(); os::Failed(result)) {
        alDeleteBuffers(1, &id);
        return result;
    }
    if (buffer.loopCount == kLoopInfinite) alSourcei(m_source, AL_LOOPING, AL_TRUE);
    alSourceQueueBuffers(m_source, 1, &id);
    // A started voice that ran dry plays again as soon as it has something to play.
    if (m_started && !IsSourcePlaying()) alSourcePlay(m_source);
    return ResultOfLastCall();
}

os::Result SourceVoice::Start() {
    detail::ContextScope scope(*m_device);
    m_started = true;
    ReclaimPlayedBuffers();
    ALint queued = 0;
    alGetSourcei(m_source, AL_BUFFERS_QUEUED, &queued);
    // After Stop this goes on from where the source was paused. A source already playing is left
    // alone, because playing it again would start its queue over.
    if (queued > 0 && !IsSourcePlaying()) alSourcePlay(m_source);
    return ResultOfLastCall();
}

os::Result SourceVoice::Stop(uint32_t) {
    detail::ContextScope scope(*m_device);
    m_started = false;
    // Paused rather than stopped, since a stopped source would lose its place in the queue.
    if (IsSourcePlaying()) alSourcePause(m_source);
    return ResultOfLastCall();
}

VoiceState SourceVoice::GetState() const {
    detail::ContextScope scope(*m_device);
    ALint queued = 0;
    ALint processed = 0;
    alGetSourcei(m_source, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    // Played buffers stay on the queue until they are reclaimed, so they are subtracted: 3 queued
    // with 1 processed reports 2.
    return VoiceState{static_cast<uint32_t>(std::max(queued - processed, 0))};
}

os::Result SourceVoice::SetVolume(float volume) {
    m_volume = NotBelowZero(volume);
    detail::ContextScope scope(*m_device);
    ApplyGain();
    return ResultOfLastCall();
}

os::Result SourceVoice::SetFrequencyRatio(float ratio) {
    // Written as a negation so that NaN, which fails the comparison, also becomes the minimum.
    if (!(ratio >= kMinFrequencyRatio)) ratio = kMinFrequencyRatio;
    detail::ContextScope scope(*m_device);
    alSourcef(m_source, AL_PITCH, std::min(ratio, m_maxFrequencyRatio));
    return ResultOfLastCall();
}

os::Result SourceVoice::SetOutputMatrix(uint32_t sourceChannels, uint32_t destinationChannels, const float* levels) {
    // A stereo voice is refused even with matching counts, as its channels go straight to the
    // outputs and have no position to set.
    if (levels == nullptr || sourceChannels != m_channels || sourceChannels != 1 ||
        destinationChannels != static_cast<uint32_t>(detail::kOutputChannels)) {
        return os::E_INVALIDARG;
    }
    const float left = NotBelowZero(levels[0]);
    const float right = NotBelowZero(levels[1]);
    // The two levels are split into a loudness and a direction: 0.6 and 0.8 give a gain of 1.0,
    // and their ratio alone sets the angle below.
    m_levelGain = std::sqrt(left * left + right * right);
    detail::ContextScope scope(*m_device);
    // Two zero levels have no direction; the last position stays and the gain of 0 silences the
    // voice.
    if (m_levelGain > 0.0f) {
        // Equal levels sit straight ahead, one level alone at that side.
        const float azimuth = (std::atan2(right, left) - kHalfPi / 2.0f) * 2.0f;
        // Left 0 and right 1 give atan2 = pi/2; less pi/4 and doubled, the azimuth is pi/2 and the
        // position (1, 0, 0), fully right. Equal levels give azimuth 0 and (0, 0, -1).
        alSource3f(m_source, AL_POSITION, std::sin(azimuth), 0.0f, -std::cos(azimuth));
    }
    ApplyGain();
    return ResultOfLastCall();
}

// Runs on each accepted submit and each start, so a voice fed again and again does not pile up
// played buffers.
void SourceVoice::ReclaimPlayedBuffers() {
    ALint processed = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_source, 1, &buffer);
        alDeleteBuffers(1, &buffer);
    }
}

// Volume and level gain are kept apart, so that setting one does not undo the other.
void SourceVoice::ApplyGain() { alSourcef(m_source, AL_GAIN, m_volume * m_levelGain); }

bool SourceVoice::IsSourcePlaying() const {
    ALint state = AL_INITIAL;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

}  // namespace audio
