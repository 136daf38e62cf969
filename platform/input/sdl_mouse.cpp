/*
 * Adds up movement and wheel turns from SDL's events until GetState hands over the sums and starts
 * them again from zero. Buttons are kept as they last were, so a read does not change them.
 * Releasing the device clears everything.
 */
#include "platform/input/sdl_mouse.h"

#include <utility>

namespace input::detail {

namespace {

constexpr int32_t kWheelStep = 120;

// SDL numbers the buttons left, middle, right, side 1, side 2.
int ButtonIndexOf(uint8_t sdlButton) {
    // Right and middle change places against SDL's order, and a button without a slot gives -1,
    // which OnEvent ignores.
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        default:
            return -1;
    }
}

}  // namespace

SdlMouse::SdlMouse(std::shared_ptr<SdlSubsystems> systems)
    : SdlDevice(std::move(systems), DeviceInstance{0, 0, "Mouse"}) {}

os::Result SdlMouse::GetState(MouseDeviceState& state) {
    if (const os::Result status = ReadStatus(); os::Failed(status)) return status;
    state = m_state;
    // Only the movement is cleared: a button held across two reads shows as down in both.
    m_state.x = m_state.y = m_state.z = 0;
    return os::S_OK;
}

void SdlMouse::OnEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            m_state.x += event.motion.xrel;
            m_state.y += event.motion.yrel;
            break;
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports the opposite sign, so it is turned back; two notches up then
            // add 240.
            const int32_t notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            m_state.z += notches * kWheelStep;
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (const int index = ButtonIndexOf(event.button.button); index >= 0) {
                m_state.buttons[index] = event.type == SDL_MOUSEBUTTONDOWN ? kButtonDownBit : 0;
            }
            break;
        default:
            break;
    }
}

void SdlMouse::OnReleased() { m_state = MouseDeviceState{}; }

}  // namespace input::detail
