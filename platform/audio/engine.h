#pragma once
// The sound engine: one output device with its mastering voice, and the source voices
// that play into it. Built on OpenAL; a machine without a sound card gets a silent device
// on which voices play and finish at the pace of the game's updates.
#include <cstdint>
#include <memory>

#include "platform/audio/source_voice.h"
#include "platform/audio/wave_format.h"
#include "platform/os/result_code.h"

namespace audio {

namespace detail {
class AlDevice;
class PacedOutput;
}  // namespace detail

enum class Output {
    // The system's default device; without one, the silent device.
    Device,
    // A device that mixes only when Render is called, for tests.
    Manual,
    // Voices play at the pace of the game's updates (AdvancePacedOutput) whatever the wall
    // clock does, so that a scripted run repeats; the sound goes on to the default device when
    // there is one.
    GameTime,
};

// Speaker bits of a channel mask.
constexpr uint32_t kSpeakerFrontLeft = 0x1;
constexpr uint32_t kSpeakerFrontRight = 0x2;

struct DeviceDetails {
    uint32_t outputChannels = 0;
    uint32_t channelMask = 0;
    uint32_t samplesPerSecond = 0;
};

class MasteringVoice {
public:
    os::Result SetVolume(float volume);

private:
    friend class Engine;
    explicit MasteringVoice(std::shared_ptr<detail::AlDevice> device) : m_device(std::move(device)) {}

    std::shared_ptr<detail::AlDevice> m_device;
};

class Engine {
public:
    // E_FAIL when no device, not even a silent one, can be opened.
    static os::Result Create(Output output, std::unique_ptr<Engine>& engine);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // True when no sound card could be opened and the sound goes nowhere.
    bool IsSilent() const;
    // Voices that play at the game's pace (no sound card, or GameTime output) play on by that
    // many milliseconds; a sound card's own voices play by themselves.
    void AdvancePacedOutput(uint32_t milliseconds);

    // One device, index 0: stereo.
    os::Result GetDeviceDetails(uint32_t index, DeviceDetails& details) const;
    os::Result CreateMasteringVoice(std::unique_ptr<MasteringVoice>& voice);
    // Mono or stereo, 8- or 16-bit PCM or 32-bit float; E_INVALIDARG for other formats.
    os::Result CreateSourceVoice(std::unique_ptr<SourceVoice>& voice, const WaveFormat& format, uint32_t flags,
                                 float maxFrequencyRatio);

    // While stopped no voice moves on.
    os::Result StartEngine();
    void StopEngine();

    // Manual output: mixes the next frames sample frames into out, stereo floats
    // interleaved at the device's rate; silence while the engine is stopped.
    os::Result Render(float* out, uint32_t frames);

private:
    Engine(std::shared_ptr<detail::AlDevice> device, std::unique_ptr<detail::PacedOutput> paced);

    std::shared_ptr<detail::AlDevice> m_device;
    std::unique_ptr<detail::PacedOutput> m_paced;
    bool m_stopped = false;
};

}  // namespace audio
