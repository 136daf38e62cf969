#pragma once
// Stands in for a sound card on a machine without one: mixes a loopback device at the
// pace of real time and throws the sound away, so voices play and finish as they would.
#include <atomic>
#include <memory>
#include <thread>

#include "platform/audio/al_device.h"

namespace audio::detail {

class SilentOutput {
public:
    explicit SilentOutput(std::shared_ptr<AlDevice> device);
    ~SilentOutput();
    SilentOutput(const SilentOutput&) = delete;
    SilentOutput& operator=(const SilentOutput&) = delete;

    // While stopped nothing is mixed, so nothing moves on.
    void SetRunning(bool running) { m_running = running; }

private:
    void Run();

    std::shared_ptr<AlDevice> m_device;
    std::atomic<bool> m_running{true};
    std::atomic<bool> m_quit{false};
    std::thread m_thread;
};

}  // namespace audio::detail
