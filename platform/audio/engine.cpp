/*
 * Sets up the sound output and creates the voices that play into it. Create picks the device and
 * decides whether a PacedOutput drives it: a sound card mixes by itself, a loopback device only
 * when AdvancePacedOutput or Render asks for it. Engine and voices share ownership of the device,
 * so it stays open until the last of them is gone.
 */
#include "platform/audio/engine.h"

#include <algorithm>

#include "platform/audio/al_device.h"
#include "platform/audio/paced_output.h"

namespace audio {

namespace {

// The OpenAL format of a sound; 0 when it has none.
ALenum AlFormatOf(const WaveFormat& format) {
    const bool mono = format.channels == 1;
    if (format.channels != 1 && format.channels != 2) return 0;
    // Samples must be tightly packed: 16-bit stereo needs frames of 2 * 16 / 8 = 4 bytes.
    if (format.blockAlign != format.channels * format.bitsPerSample / 8) return 0;
    switch (EncodingOf(format)) {
        case kFormatPcm:
            if (format.bitsPerSample == 8) return mono ? AL_FORMAT_MONO8 : AL_FORMAT_STEREO8;
            if (format.bitsPerSample == 16) return mono ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
            return 0;
        case kFormatFloat:
            if (format.bitsPerSample != 32 || !alIsExtensionPresent("AL_EXT_FLOAT32")) return 0;
            return mono ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32;
        default: return 0;
    }
}

}  // namespace

os::Result MasteringVoice::SetVolume(float volume) {
    detail::ContextScope scope(*m_device);
    // The listener's gain scales all voices of the context. A NaN volume fails the comparison and
    // becomes 0, as negative ones do.
    alListenerf(AL_GAIN, volume > 0.0f ? volume : 0.0f);
    return alGetError() == AL_NO_ERROR ? os::S_OK : os::E_FAIL;
}

os::Result Engine::Create(Output output, std::unique_ptr<Engine>& engine) {
    engine.reset();
    std::shared_ptr<detail::AlDevice> device = output == Output::Device ? detail::AlDevice::OpenDefault() : nullptr;
    // Device is paced only when it has to fall back to a loopback device, and then gets no relay,
    // since no card could be opened. Manual is never paced: its caller pulls the sound through
    // Render.
    const bool paced = output == Output::GameTime || (output == Output::Device && device == nullptr);
    if (device == nullptr) device = detail::AlDevice::OpenLoopback();
    if (device == nullptr) return os::E_FAIL;
    std::unique_ptr<detail::PacedOutput> pacedOutput;
    if (paced) {
        std::unique_ptr<detail::CardRelay> relay = output == Output::GameTime ? detail::CardRelay::Open() : nullptr;
        pacedOutput = std::make_unique<detail::PacedOutput>(device, std::move(relay));
    }
    engine.reset(new Engine(std::move(device), std::move(pacedOutput)));
    return os::S_OK;
}

Engine::Engine(std::shared_ptr<detail::AlDevice> device, std::unique_ptr<detail::PacedOutput> paced)
    : m_device(std::move(device)), m_paced(std::move(paced)) {}

// Manual output has no PacedOutput and so does not count as silent.
bool Engine::IsSilent() const { return m_paced && !m_paced->HasCard(); }

Engine::~Engine() = default;

os::Result Engine::GetDeviceDetails(uint32_t index, DeviceDetails& details) const {
    if (index != 0) return os::E_INVALIDARG;
    details.outputChannels = detail::kOutputChannels;
    details.channelMask = kSpeakerFrontLeft | kSpeakerFrontRight;
    ALCint rate = detail::kOutputRate;
    // A card may run at another rate than kOutputRate, so the device is asked.
    alcGetIntegerv(m_device->Device(), ALC_FREQUENCY, 1, &rate);
    details.samplesPerSecond = static_cast<uint32_t>(rate);
    return os::S_OK;
}

os::Result Engine::CreateMasteringVoice(std::unique_ptr<MasteringVoice>& voice) {
    voice.reset(new MasteringVoice(m_device));
    return os::S_OK;
}

os::Result Engine::CreateSourceVoice(std::unique_ptr<SourceVoice>& voice, const WaveFormat& format, uint32_t,
                                     float maxFrequencyRatio) {
    voice.reset();
    // Entered before AlFormatOf, whose float check asks the current context for an extension.
    detail::ContextScope scope(*m_device);
    const ALenum alFormat = AlFormatOf(format);
    if (alFormat == 0 || format.samplesPerSecond == 0) return os::E_INVALIDARG;
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return os::E_OUTOFMEMORY;
    // The voice's levels place it around a listener that never moves; stereo plays as it is.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, -1.0f);
    if (format.channels == 2) alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    // A maximum ratio below 1 is raised to 1, so that the voice can still play at its own rate.
    voice.reset(new SourceVoice(m_device, source, alFormat, format.channels, format.samplesPerSecond,
                                format.blockAlign, std::max(maxFrequencyRatio, 1.0f)));
    return os::S_OK;
}

os::Result Engine::StartEngine() {
    m_stopped = false;
    if (m_paced) m_paced->SetRunning(true);
    // A loopback device has no playback of its own to pause or resume; it stands still because
    // AdvancePacedOutput and Render stop mixing it.
    if (!m_device->IsLoopback()) alcDeviceResumeSOFT(m_device->Device());
    return os::S_OK;
}

void Engine::StopEngine() {
    m_stopped = true;
    if (m_paced) m_paced->SetRunning(false);
    if (!m_device->IsLoopback()) alcDevicePauseSOFT(m_device->Device());
}

void Engine::AdvancePacedOutput(uint32_t milliseconds) {
    if (m_paced && !m_stopped) m_paced->Advance(milliseconds);
}

os::Result Engine::Render(float* out, uint32_t frames) {
    // A paced engine is refused as well: mixing here would move its voices on ahead of the game's
    // time.
    if (!m_device->IsLoopback() || m_paced || out == nullptr) return os::E_FAIL;
    if (m_stopped) {
        // Nothing is mixed, so the voices keep their places while the caller still gets a full
        // buffer.
        std::fill_n(out, static_cast<size_t>(frames) * detail::kOutputChannels, 0.0f);
        return os::S_OK;
    }
    m_device->Render(out, static_cast<ALCsizei>(frames));
    return os::S_OK;
}

}  // namespace audio
