#pragma once
// Plays sound mixed elsewhere on the system's sound card: each chunk handed over is queued on
// one source of the default device. When the card falls behind, chunks are dropped rather
// than queued without end; when the game falls behind, the card plays what it was given.
#include <memory>
#include <vector>

#include "platform/audio/al_device.h"

namespace audio::detail {

class CardRelay {
public:
    // Null when the system has no sound card.
    static std::unique_ptr<CardRelay> Open();
    ~CardRelay();
    CardRelay(const CardRelay&) = delete;
    CardRelay& operator=(const CardRelay&) = delete;

    // Stereo float frames at kOutputRate.
    void Send(const float* frames, ALCsizei count);
    // A stopped relay's card is paused.
    void SetRunning(bool running);

private:
    CardRelay(std::shared_ptr<AlDevice> card, ALuint source, std::vector<ALuint> buffers);
    void ReclaimPlayedBuffers();

    std::shared_ptr<AlDevice> m_card;
    ALuint m_source = 0;
    std::vector<ALuint> m_buffers;
    std::vector<ALuint> m_free;
    std::vector<int16_t> m_samples;
};

}  // namespace audio::detail
