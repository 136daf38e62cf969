/*
 * Streams chunks of float sound to the default device through one source and a fixed set of ten
 * buffers. Send takes back the buffers the card has finished with, fills a free one and queues it,
 * so between calls a buffer is either in m_free or on the source's queue. Nothing here waits for
 * the card: when no buffer is free, the chunk is lost.
 */
#include "platform/audio/card_relay.h"

#include <algorithm>
#include <cmath>

namespace audio::detail {

namespace {

// Chunks of 10 ms: a tenth of a second may wait on the card.
constexpr ALsizei kQueuedChunks = 10;

int16_t ToPcm16(float sample) {
    return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

std::unique_ptr<CardRelay> CardRelay::Open() {
    std::shared_ptr<AlDevice> card = AlDevice::OpenDefault();
    if (card == nullptr) return nullptr;
    ContextScope scope(*card);
    ALuint source = 0;
    alGenSources(1, &source);
    std::vector<ALuint> buffers(kQueuedChunks);
    alGenBuffers(kQueuedChunks, buffers.data());
    if (alGetError() != AL_NO_ERROR) return nullptr;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    return std::unique_ptr<CardRelay>(new CardRelay(std::move(card), source, std::move(buffers)));
}

CardRelay::CardRelay(std::shared_ptr<AlDevice> card, ALuint source, std::vector<ALuint> buffers)
    : m_card(std::move(card)), m_source(source), m_buffers(std::move(buffers)), m_free(m_buffers) {}

CardRelay::~CardRelay() {
    ContextScope scope(*m_card);
    alSourceStop(m_source);
    // Takes the whole queue off the stopped source; a buffer still attached to a source cannot be
    // deleted.
    alSourcei(m_source, AL_BUFFER, 0);
    alDeleteSources(1, &m_source);
    alDeleteBuffers(static_cast<ALsizei>(m_buffers.size()), m_buffers.data());
}

void CardRelay::ReclaimPlayedBuffers() {
    ALint played = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &played);
    while (played-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_source, 1, &buffer);
        m_free.push_back(buffer);
    }
}

void CardRelay::Send(const float* frames, ALCsizei count) {
    ContextScope scope(*m_card);
    ReclaimPlayedBuffers();
    if (m_free.empty() || count <= 0) return;
    m_samples.resize(static_cast<size_t>(count) * kOutputChannels);
    std::transform(frames, frames + m_samples.size(), m_samples.begin(), ToPcm16);
    const ALuint buffer = m_free.back();
    m_free.pop_back();
    alBufferData(buffer, AL_FORMAT_STEREO16, m_samples.data(), static_cast<ALsizei>(m_samples.size() * sizeof(int16_t)),
                 kOutputRate);
    alSourceQueueBuffers(m_source, 1, &buffer);
    // A source that has played its queue to the end stops by itself, so the first chunk, or one
    // that comes late, has to start it.
    ALint state = AL_STOPPED;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(m_source);
}

void CardRelay::SetRunning(bool running) {
    if (running) {
        alcDeviceResumeSOFT(m_card->Device());
    } else {
        alcDevicePauseSOFT(m_card->Device());
    }
}

}  // namespace audio::detail
