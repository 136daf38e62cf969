#pragma once
// An OpenAL device and its one context, shared by the engine and its voices. Its AL calls
// are made with the context current on the calling thread alone, so that other OpenAL
// users of the process (video sound) keep theirs.
// The extensions used here are OpenAL Soft's: loopback, pause and thread contexts.
#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <memory>

namespace audio::detail {

constexpr ALCint kOutputChannels = 2;
constexpr ALCint kOutputRate = 44100;

class AlDevice {
public:
    // The system's default output device; null when there is none.
    static std::shared_ptr<AlDevice> OpenDefault();
    // A device that mixes only when asked to (stereo floats at kOutputRate); null when
    // the OpenAL library cannot make one.
    static std::shared_ptr<AlDevice> OpenLoopback();
    ~AlDevice();
    AlDevice(const AlDevice&) = delete;
    AlDevice& operator=(const AlDevice&) = delete;

    ALCdevice* Device() const { return m_device; }
    ALCcontext* Context() const { return m_context; }
    bool IsLoopback() const { return m_loopback; }

    // Mixes frames stereo float frames into out (loopback devices only).
    void Render(float* out, ALCsizei frames) const;

private:
    AlDevice(ALCdevice* device, bool loopback);
    // The context and the world settings every voice relies on.
    bool CreateContext(const ALCint* attributes);

    ALCdevice* m_device = nullptr;
    ALCcontext* m_context = nullptr;
    bool m_loopback = false;
};

// Makes a device's context current on this thread for the scope, then restores the one
// the thread had.
class ContextScope {
public:
    explicit ContextScope(const AlDevice& device);
    ~ContextScope();
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    ALCcontext* m_previous;
};

}  // namespace audio::detail
