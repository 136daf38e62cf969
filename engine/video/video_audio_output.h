#pragma once
// The sound track of a video, played through OpenAL in buffers of a tenth of a second; also
// the clip's timer, so that the pictures follow the sound. Called by the video kit on the
// thread that updates it, so it takes no lock of its own.
#include <AL/al.h>

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "platform/video/audio_interface.h"
#include "platform/video/timer.h"

class CVideoAudioOutput : public video::AudioInterface, public video::Timer {
public:
    struct QueuedBuffer {
        ALuint buffer;
        int32_t frames;
    };

    // channels is the stream's; the output plays at most 2 of them.
    CVideoAudioOutput(video::Clip* clip, int32_t channels, int32_t rate);
    ~CVideoAudioOutput() override;

    void InsertData(const float* samples, int count) override;

    void Update(float timeIncrease) override;
    void Pause() override;
    void Play() override;
    void Seek(float time) override;

    int32_t GetStreamChannels() const { return m_streamChannels; }
    int32_t GetCapacity() const { return m_capacity; }
    // The 16-bit samples waiting for the next buffer, interleaved.
    std::span<const int16_t> GetPendingSamples() const { return {m_pending.data(), static_cast<size_t>(m_pendingCount)}; }
    // The OpenAL buffers queued on the source and not yet played, oldest first.
    const std::deque<QueuedBuffer>& GetQueuedBuffers() const { return m_queued; }
    int32_t GetProcessedFrames() const { return m_processedFrames; }
    int32_t GetPlayedFrames() const { return m_playedFrames; }
    ALuint GetSource() const { return m_source; }

private:
    void Append(float sample);
    void QueuePending();
    void DeleteQueuedBuffers();

    int32_t m_streamChannels;
    int32_t m_capacity;
    int32_t m_pendingCount = 0;
    std::vector<int16_t> m_pending;
    float m_timeOffset = 0.0f;
    std::deque<QueuedBuffer> m_queued;
    ALuint m_source = 0;
    int32_t m_processedFrames = 0;
    int32_t m_playedFrames = 0;
};
