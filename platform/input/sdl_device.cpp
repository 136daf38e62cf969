/*
 * Runs the acquisition state that the SDL devices build on. A data format has to be set before
 * Acquire succeeds, and format and buffer size can change only while the device is not acquired.
 * While it is acquired, the event watch hands SDL's events to the subclass through OnEvent;
 * Unacquire and Lose both end that through Release, which lets the subclass drop what it held.
 */
#include "platform/input/sdl_device.h"

#include <utility>

#include "platform/input/result_codes.h"

namespace input::detail {

namespace {

// True when exactly one of the two flags is set; both together or neither is refused.
bool OneOf(uint32_t flags, uint32_t a, uint32_t b) { return ((flags & a) != 0) != ((flags & b) != 0); }

bool IsFocusLoss(const SDL_Event& event) {
    return event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
}

}  // namespace

SdlDevice::SdlDevice(std::shared_ptr<SdlSubsystems> systems, DeviceInstance instance)
    : m_systems(std::move(systems)), m_instance(std::move(instance)) {
    // m_acquired is still false here, so Watch returns before it could call into a subclass that
    // is not built yet.
    SDL_AddEventWatch(&SdlDevice::Watch, this);
}

SdlDevice::~SdlDevice() { SDL_DelEventWatch(&SdlDevice::Watch, this); }

os::Result SdlDevice::SetDataFormat(DataFormat format) {
    if (m_acquired) return DIERR_INVALIDPARAM;
    if (!AcceptsFormat(format)) return DIERR_INVALIDPARAM;
    m_format = format;
    return os::S_OK;
}

os::Result SdlDevice::SetCooperativeLevel(framework::WindowHandle, uint32_t flags) {
    if (!OneOf(flags, kExclusive, kNonExclusive) || !OneOf(flags, kForeground, kBackground)) {
        return DIERR_INVALIDPARAM;
    }
    m_cooperativeLevel = flags;
    return os::S_OK;
}

os::Result SdlDevice::SetBufferSize(uint32_t events) {
    if (m_acquired) return DIERR_INVALIDPARAM;
    m_bufferSize = events;
    return os::S_OK;
}

os::Result SdlDevice::Acquire() {
    if (m_format == DataFormat::None) return DIERR_INVALIDPARAM;
    // Asked before m_lost is cleared, so a refused attempt leaves reads answering DIERR_INPUTLOST.
    if (const os::Result refused = CanAcquire(); os::Failed(refused)) return refused;
    m_lost = false;
    if (m_acquired) return os::S_FALSE;
    m_acquired = true;
    return os::S_OK;
}

os::Result SdlDevice::Unacquire() {
    // Giving the device up also ends the lost state: later reads answer DIERR_NOTACQUIRED.
    m_lost = false;
    if (!m_acquired) return DI_NOEFFECT;
    Release();
    return os::S_OK;
}

os::Result SdlDevice::ReadStatus() const {
    if (m_acquired) return os::S_OK;
    return m_lost ? DIERR_INPUTLOST : DIERR_NOTACQUIRED;
}

void SdlDevice::Lose() {
    if (!m_acquired) return;
    Release();
    m_lost = true;
}

void SdlDevice::Release() {
    m_acquired = false;
    OnReleased();
}

int SDLCALL SdlDevice::Watch(void* device, SDL_Event* event) {
    auto* self = static_cast<SdlDevice*>(device);
    if (!self->m_acquired) return 0;
    // A background device stays acquired here and gets the focus event like any other.
    if (IsFocusLoss(*event) && (self->m_cooperativeLevel & kForeground) != 0) {
        self->Lose();
        return 0;
    }
    self->OnEvent(*event);
    return 0;
}

}  // namespace input::detail
