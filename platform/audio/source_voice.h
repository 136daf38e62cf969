#pragma once
// One playing sound of the engine: a queue of submitted buffers that plays while the
// voice is started, with its volume, frequency ratio and output levels.
#include <cstdint>
#include <memory>

#include "platform/os/result_code.h"

namespace audio {

namespace detail {
class AlDevice;
}

// Buffer flags.
constexpr uint32_t kEndOfStream = 0x0040;
// A loop count that repeats the buffer for as long as the voice plays.
constexpr uint32_t kLoopInfinite = 255;
// Stop flag: effects finish sounding (there are none, so it stops like any stop).
constexpr uint32_t kPlayTails = 0x0020;

struct Buffer {
    uint32_t flags = 0;
    uint32_t audioBytes = 0;
    // Copied when the buffer is submitted; the caller may reuse the memory at once.
    const uint8_t* audioData = nullptr;
    // 0 plays the buffer once; kLoopInfinite loops the whole buffer.
    uint32_t loopCount = 0;
};

struct VoiceState {
    // Buffers not yet played to their end, the one playing included.
    uint32_t buffersQueued = 0;
};

class SourceVoice {
public:
    ~SourceVoice();
    SourceVoice(const SourceVoice&) = delete;
    SourceVoice& operator=(const SourceVoice&) = delete;

    // Appends a buffer, cut to whole sample frames; it plays after those queued before it.
    // E_INVALIDARG for a buffer of less than one frame or a loop count other than 0 or
    // kLoopInfinite.
    os::Result SubmitSourceBuffer(const Buffer& buffer);
    // A started voice plays its queue and whatever is submitted later; a stopped voice
    // keeps its queue and its place in it.
    os::Result Start();
    os::Result Stop(uint32_t flags);
    VoiceState GetState() const;
    // Below 0 counts as 0.
    os::Result SetVolume(float volume);
    // Kept between 1/1024 and the voice's maximum ratio.
    os::Result SetFrequencyRatio(float ratio);
    // The levels of each source channel in each output channel, row by row. Only a mono
    // voice takes levels; E_INVALIDARG when the channel counts are not the voice's.
    os::Result SetOutputMatrix(uint32_t sourceChannels, uint32_t destinationChannels, const float* levels);

private:
    friend class Engine;
    // The OpenAL source and buffer format, kept in plain types so that callers see no OpenAL.
    SourceVoice(std::shared_ptr<detail::AlDevice> device, uint32_t source, int32_t format, uint32_t channels,
                uint32_t samplesPerSecond, uint32_t blockAlign, float maxFrequencyRatio);
    // Takes the buffers that have played off the queue.
    void ReclaimPlayedBuffers();
    void ApplyGain();
    bool IsSourcePlaying() const;

    std::shared_ptr<detail::AlDevice> m_device;
    uint32_t m_source;
    int32_t m_format;
    uint32_t m_channels;
    uint32_t m_samplesPerSecond;
    uint32_t m_blockAlign;
    float m_maxFrequencyRatio;
    bool m_started = false;
    float m_volume = 1.0f;
    float m_levelGain = 1.0f;
};

}  // namespace audio
