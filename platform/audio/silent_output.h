#pragma once
// Stands in for a sound card on a machine without one: mixes a loopback device as far as the
// game's frames have gone and throws the sound away, so voices play and finish as they would,
// at the same frames on every run however fast the machine draws.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/al_device.h"

namespace audio::detail {

class SilentOutput {
public:
    explicit SilentOutput(std::shared_ptr<AlDevice> device);

    // While stopped nothing is mixed, so nothing moves on.
    void SetRunning(bool running) { m_running = running; }
    // Mixes the sound of that many milliseconds, on the caller's thread.
    void Advance(uint32_t milliseconds);

private:
    std::shared_ptr<AlDevice> m_device;
    bool m_running = true;
    uint64_t m_pendingFrameThousandths = 0;  // output frames times 1000, not yet mixed
    std::vector<float> m_scratch;            // one chunk of mixed sound, thrown away
};

}  // namespace audio::detail
