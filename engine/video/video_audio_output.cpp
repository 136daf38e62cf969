/*
 * Plays a clip's sound through an OpenAL source and serves as the clock the clip runs by. Float
 * samples become 16-bit values in m_pending and go to the source a tenth of a second at a time;
 * Update takes finished buffers back and turns their frames into the current time. m_queued
 * mirrors the source's queue, oldest first, so the two must change together. Without a context the
 * counting goes on with no OpenAL calls.
 */
#include "engine/video/video_audio_output.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/video/video_globals.h"
#include "platform/video/clip.h"

namespace {

constexpr int32_t kMaxOutputChannels = 2;

// Without the video sound's context no answer from OpenAL can be relied on: the output is
// then a timer only.
bool HasOpenAl() { return g_pVideoAudioContext != nullptr; }

int16_t ToPcm16(float sample) {
    // NaN would pass both range tests below and has no defined conversion to an integer. Within
    // the range the fraction is dropped: 0.5 becomes 16383.
    if (std::isnan(sample)) return 0;
    if (sample > 1.0f) return 32767;
    if (sample < -1.0f) return -32767;
    return static_cast<int16_t>(sample * 32767.0f);
}

int32_t ToFrames(double frames) { return static_cast<int32_t>(std::clamp(frames, 0.0, static_cast<double>(INT32_MAX))); }

}  // namespace

// The capacity is two seconds of played samples: 44100 Hz stereo gives 176400. m_capacity must
// stay declared before m_pending, which is sized from it.
CVideoAudioOutput::CVideoAudioOutput(video::Clip* clip, int32_t channels, int32_t rate)
    : AudioInterface(clip, std::clamp(channels, 1, kMaxOutputChannels), rate),
      m_streamChannels(channels),
      m_capacity(rate * m_channels * 2),
      m_pending(static_cast<size_t>(std::max(m_capacity, 0))) {
    if (HasOpenAl()) alGenSources(1, &m_source);
    if (clip != nullptr) clip->SetTimer(this);
}

CVideoAudioOutput::~CVideoAudioOutput() {
    if (!HasOpenAl()) return;
    if (m_source != 0) {
        alSourcei(m_source, AL_BUFFER, 0);
        alDeleteSources(1, &m_source);
    }
    for (const QueuedBuffer& queued : m_queued) alDeleteBuffers(1, &queued.buffer);
}

void CVideoAudioOutput::InsertData(const float* samples, int count) {
    if (samples == nullptr || count <= 0) return;
    if (m_streamChannels < 3) {
        for (int i = 0; i < count; ++i) Append(samples[i]);
        return;
    }
    // Only the first two channels of each sample frame are played.
    for (int frame = 0; frame < count / m_streamChannels; ++frame) {
        Append(samples[frame * m_streamChannels]);
        Append(samples[frame * m_streamChannels + 1]);
    }
}

void CVideoAudioOutput::Append(float sample) {
    if (m_pendingCount < m_capacity) m_pending[static_cast<size_t>(m_pendingCount++)] = ToPcm16(sample);
    // A tenth of a second in whole sample frames, so that no buffer ends inside a frame.
    const int32_t bufferSamples = std::max(m_rate / 10, 1) * m_channels;
    // The count rises by one at a time and QueuePending sets it back to 0, so the equality cannot
    // be stepped over. At 44100 Hz stereo it holds at 8820 samples.
    if (m_pendingCount == bufferSamples) QueuePending();
}

void CVideoAudioOutput::QueuePending() {
    const int32_t frames = m_pendingCount / m_channels;
    if (HasOpenAl()) {
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, m_channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, m_pending.data(),
                     static_cast<ALsizei>(m_pendingCount * sizeof(int16_t)), m_rate);
        alSourceQueueBuffers(m_source, 1, &buffer);
        m_queued.push_back({buffer, frames});
    }
    m_processedFrames += frames;
    // alBufferData has copied the samples, so m_pending can be refilled at once.
    m_pendingCount = 0;
    if (!HasOpenAl()) return;
    ALint state = AL_STOPPED;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    // A source stops by itself once its queue has run out, so new data has to start it again.
    if (state != AL_PLAYING) alSourcePlay(m_source);
}

void CVideoAudioOutput::Update(float timeIncrease) {
    if (HasOpenAl()) {
        ALint processed = 0;
        alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
        for (ALint i = 0; i < processed && !m_queued.empty(); ++i) {
            QueuedBuffer oldest = m_queued.front();
            m_queued.pop_front();
            m_playedFrames += oldest.frames;
            alSourceUnqueueBuffers(m_source, 1, &oldest.buffer);
            alDeleteBuffers(1, &oldest.buffer);
        }
        // AL_SEC_OFFSET counts from the start of the queue, so it is read after the finished
        // buffers have left it; otherwise their time would be counted twice.
        if (processed > 0) alGetSourcef(m_source, AL_SEC_OFFSET, &m_timeOffset);
    }
    m_timeOffset += timeIncrease;
    // Ten finished buffers of 4410 frames at 44100 Hz and an offset of 0.03 give 1.03 seconds.
    // While no buffer finishes, timeIncrease alone moves the offset on.
    const float time = static_cast<float>(m_playedFrames) / static_cast<float>(m_rate) + m_timeOffset;
    m_time = m_clip != nullptr ? std::min(time, m_clip->GetDuration()) : time;
}

void CVideoAudioOutput::Pause() {
    if (HasOpenAl()) alSourcePause(m_source);
    m_paused = true;
}

void CVideoAudioOutput::Play() {
    if (HasOpenAl()) alSourcePlay(m_source);
    m_paused = false;
}

void CVideoAudioOutput::Seek(float time) {
    if (HasOpenAl()) {
        // Stopping marks the queued buffers as processed, and OpenAL unqueues only processed ones.
        alSourceStop(m_source);
        DeleteQueuedBuffers();
    }
    m_queued.clear();
    m_pendingCount = 0;
    m_timeOffset = 0.0f;
    m_time = time;
    // Seeking to 2.5 seconds at 48000 Hz sets both frame counts to 120000, and a negative time
    // gives 0.
    m_playedFrames = ToFrames(static_cast<double>(m_rate) * time);
    m_processedFrames = m_playedFrames;
}

void CVideoAudioOutput::DeleteQueuedBuffers() {
    for (QueuedBuffer& queued : m_queued) {
        alSourceUnqueueBuffers(m_source, 1, &queued.buffer);
        alDeleteBuffers(1, &queued.buffer);
    }
}
