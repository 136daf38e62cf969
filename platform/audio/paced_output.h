#pragma once
// Voices that play at the pace of the game rather than of the wall clock: a loopback device is
// mixed as far as the game's frames have gone, so voices play and finish at the same frames on
// every run however fast the machine draws. The mixed sound is thrown away (no sound card), or
// sent on to the sound card (a scripted run on a machine with one).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/al_device.h"
#include "platform/audio/card_relay.h"

namespace audio::detail {

class PacedOutput {
public:
    // Without a relay the sound goes nowhere.
    PacedOutput(std::shared_ptr<AlDevice> device, std::unique_ptr<CardRelay> relay);

    bool HasCard() const { return m_relay != nullptr; }
    // While stopped nothing is mixed, so nothing moves on.
    void SetRunning(bool running);
    // Mixes the sound of that many milliseconds, on the caller's thread.
    void Advance(uint32_t milliseconds);

private:
    std::shared_ptr<AlDevice> m_device;
    std::unique_ptr<CardRelay> m_relay;
    bool m_running = true;
    uint64_t m_pendingFrameThousandths = 0;  // output frames times 1000, not yet mixed
    std::vector<float> m_scratch;            // one chunk of mixed sound
};

}  // namespace audio::detail
