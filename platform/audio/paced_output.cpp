/*
 * Turns game time into a count of output frames, mixes them from the loopback device in chunks of
 * at most 10 ms and hands each chunk to the relay if there is one.
 */
#include "platform/audio/paced_output.h"

#include <algorithm>

namespace audio::detail {

namespace {

constexpr ALCsizei kFramesPerChunk = kOutputRate / 100;
// A stall of a minute mixes no more than a second: what it skips would only be thrown away.
constexpr uint32_t kLongestAdvance = 1000;

}  // namespace

PacedOutput::PacedOutput(std::shared_ptr<AlDevice> device, std::unique_ptr<CardRelay> relay)
    : m_device(std::move(device)),
      m_relay(std::move(relay)),
      m_scratch(static_cast<size_t>(kFramesPerChunk) * kOutputChannels) {}

void PacedOutput::SetRunning(bool running) {
    m_running = running;
    if (m_relay) m_relay->SetRunning(running);
}

void PacedOutput::Advance(uint32_t milliseconds) {
    if (!m_running) return;
    // Counting in thousandths of a frame loses no fraction between calls: 16 ms add 705600, which
    // mixes 441 and then 264 frames and leaves 600 for the next call.
    m_pendingFrameThousandths += static_cast<uint64_t>(std::min(milliseconds, kLongestAdvance)) * kOutputRate;
    while (m_pendingFrameThousandths >= 1000) {
        const uint64_t whole = m_pendingFrameThousandths / 1000;
        const auto frames = static_cast<ALCsizei>(std::min<uint64_t>(whole, kFramesPerChunk));
        m_device->Render(m_scratch.data(), frames);
        if (m_relay) m_relay->Send(m_scratch.data(), frames);
        m_pendingFrameThousandths -= static_cast<uint64_t>(frames) * 1000;
    }
}

}  // namespace audio::detail
