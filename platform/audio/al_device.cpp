/*
 * Opens an OpenAL device, the system's default or a loopback one, and gives it a context. Both
 * openers wrap the raw device in an AlDevice before the context is created, so a failure from
 * there on closes it through the destructor. Code that makes AL calls on the device puts a
 * ContextScope around them; Render needs none, as it works on the device handle.
 */
#include "platform/audio/al_device.h"

#include "platform/audio/audio_log.h"

namespace audio::detail {

std::shared_ptr<AlDevice> AlDevice::OpenDefault() {
    ALCdevice* device = alcOpenDevice(nullptr);
    // Forwarded before the null check, so that the messages of a failed open get out too.
    ForwardOpenAlLog();
    if (device == nullptr) return nullptr;
    std::shared_ptr<AlDevice> opened(new AlDevice(device, false));
    return opened->CreateContext(nullptr) ? opened : nullptr;
}

std::shared_ptr<AlDevice> AlDevice::OpenLoopback() {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    ForwardOpenAlLog();
    if (device == nullptr) return nullptr;
    std::shared_ptr<AlDevice> opened(new AlDevice(device, true));
    // A plain mix: no head-related filtering and no limiter, so what plays is what was given.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,            kOutputRate,     ALC_HRTF_SOFT,        ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,  ALC_FALSE,       0};
    return opened->CreateContext(attributes) ? opened : nullptr;
}

AlDevice::AlDevice(ALCdevice* device, bool loopback) : m_device(device), m_loopback(loopback) {}

AlDevice::~AlDevice() {
    if (m_context != nullptr) {
        // The context is let go of, then destroyed, and only then is the device closed:
        // alcCloseDevice fails on a device that still has a context.
        if (alcGetThreadContext() == m_context) alcSetThreadContext(nullptr);
        if (alcGetCurrentContext() == m_context) alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_context);
    }
    alcCloseDevice(m_device);
    ForwardOpenAlLog();
}

bool AlDevice::CreateContext(const ALCint* attributes) {
    // ContextScope rests on this extension's thread contexts, so a device without it is given up.
    if (!alcIsExtensionPresent(m_device, "ALC_EXT_thread_local_context")) return false;
    m_context = alcCreateContext(m_device, attributes);
    if (m_context == nullptr) return false;
    ContextScope scope(*this);
    // Distance, direction and Doppler are worked out by the spatializer; OpenAL only pans.
    alDistanceModel(AL_NONE);
    alDopplerFactor(0.0f);
    return alGetError() == AL_NO_ERROR;
}

void AlDevice::Render(float* out, ALCsizei frames) const {
    if (m_loopback) alcRenderSamplesSOFT(m_device, out, frames);
}

ContextScope::ContextScope(const AlDevice& device) : m_previous(alcGetThreadContext()) {
    alcSetThreadContext(device.Context());
    // What the calls in the scope report is theirs alone.
    alGetError();
}

// Scopes can nest: an inner one puts back the context of the outer one.
ContextScope::~ContextScope() { alcSetThreadContext(m_previous); }

}  // namespace audio::detail
