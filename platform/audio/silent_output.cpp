#include "platform/audio/silent_output.h"

#include <chrono>
#include <vector>

namespace audio::detail {

namespace {

constexpr auto kPeriod = std::chrono::milliseconds(10);
constexpr ALCsizei kFramesPerPeriod = kOutputRate / 100;

}  // namespace

SilentOutput::SilentOutput(std::shared_ptr<AlDevice> device) : m_device(std::move(device)) {
    m_thread = std::thread([this] { Run(); });
}

SilentOutput::~SilentOutput() {
    m_quit = true;
    m_thread.join();
}

void SilentOutput::Run() {
    std::vector<float> scratch(static_cast<size_t>(kFramesPerPeriod) * kOutputChannels);
    auto next = std::chrono::steady_clock::now();
    while (!m_quit) {
        if (m_running) m_device->Render(scratch.data(), kFramesPerPeriod);
        next += kPeriod;
        std::this_thread::sleep_until(next);
    }
}

}  // namespace audio::detail
