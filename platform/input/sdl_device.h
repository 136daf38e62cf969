#pragma once
// What the SDL devices share: the data format, the cooperative level, acquisition, and
// the loss of a foreground device when the window loses the focus. Devices see SDL's
// events as they are queued (an event watch), whoever takes them from the queue later.
#include <SDL.h>

#include <memory>

#include "platform/input/device.h"
#include "platform/input/sdl_subsystems.h"

namespace input::detail {

class SdlDevice : public Device {
public:
    SdlDevice(std::shared_ptr<SdlSubsystems> systems, DeviceInstance instance);
    ~SdlDevice() override;
    SdlDevice(const SdlDevice&) = delete;
    SdlDevice& operator=(const SdlDevice&) = delete;

    const DeviceInstance& Instance() const override { return m_instance; }
    os::Result SetDataFormat(DataFormat format) override;
    os::Result SetCooperativeLevel(framework::WindowHandle window, uint32_t flags) override;
    os::Result SetBufferSize(uint32_t events) override;
    os::Result Acquire() override;
    os::Result Unacquire() override;

protected:
    virtual bool AcceptsFormat(DataFormat format) const = 0;
    // Events that reach the device while it is acquired.
    virtual void OnEvent(const SDL_Event& event) = 0;
    // The device stopped reporting: what it held counts as released.
    virtual void OnReleased() = 0;
    // Refuses acquisition of a device that cannot report (unplugged).
    virtual os::Result CanAcquire() const { return os::S_OK; }

    // S_OK while acquired; DIERR_INPUTLOST after the device was taken away, until it is
    // acquired again; else DIERR_NOTACQUIRED.
    os::Result ReadStatus() const;
    // The device was taken away: reads answer DIERR_INPUTLOST until it is acquired again.
    void Lose();
    DataFormat Format() const { return m_format; }
    uint32_t BufferSize() const { return m_bufferSize; }

private:
    static int SDLCALL Watch(void* device, SDL_Event* event);
    void Release();

    std::shared_ptr<SdlSubsystems> m_systems;
    DeviceInstance m_instance;
    DataFormat m_format = DataFormat::None;
    uint32_t m_cooperativeLevel = 0;
    uint32_t m_bufferSize = 0;
    bool m_acquired = false;
    bool m_lost = false;
};

}  // namespace input::detail
