#include "platform/audio/silent_output.h"

#include <algorithm>
#include <vector>

namespace audio::detail {

namespace {

constexpr ALCsizei kFramesPerChunk = kOutputRate / 100;
// A stall of a minute mixes no more than a second: what it skips would only be thrown away.
constexpr uint32_t kLongestAdvance = 1000;

}  // namespace

void SilentOutput::Advance(uint32_t milliseconds) {
    if (!m_running) return;
    m_pendingFrameThousandths += static_cast<uint64_t>(std::min(milliseconds, kLongestAdvance)) * kOutputRate;
    std::vector<float> scratch(static_cast<size_t>(kFramesPerChunk) * kOutputChannels);
    while (m_pendingFrameThousandths >= 1000) {
        const uint64_t whole = m_pendingFrameThousandths / 1000;
        const auto frames = static_cast<ALCsizei>(std::min<uint64_t>(whole, kFramesPerChunk));
        m_device->Render(scratch.data(), frames);
        m_pendingFrameThousandths -= static_cast<uint64_t>(frames) * 1000;
    }
}

}  // namespace audio::detail
