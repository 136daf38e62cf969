#pragma once
// SDL's input on a machine without a display: the offscreen video driver (so keyboard
// layouts and key names exist), events pushed into SDL's own queue, and virtual
// joysticks standing for controllers.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/input/device.h"
#include "platform/input/direct_input.h"
#include "platform/input/result_codes.h"

namespace zovk::test {

// SDL ready for input tests: video on the offscreen driver, and the event queue emptied
// again at the end.
class SdlInputSession {
public:
    SdlInputSession() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        m_video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    ~SdlInputSession() {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (m_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SdlInputSession(const SdlInputSession&) = delete;
    SdlInputSession& operator=(const SdlInputSession&) = delete;

private:
    bool m_video = false;
};

inline void PushKey(SDL_Scancode scancode, bool down, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    SDL_PushEvent(&event);
}

// A key going down and up again.
inline void TypeKey(SDL_Scancode scancode) {
    PushKey(scancode, true);
    PushKey(scancode, false);
}

inline void PushMotion(int xrel, int yrel) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.xrel = xrel;
    event.motion.yrel = yrel;
    SDL_PushEvent(&event);
}

inline void PushButton(uint8_t button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}

inline void PushWheel(int notches, bool flipped = false) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = notches;
    event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&event);
}

inline void PushFocusLost() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
}

// The DirectInput role over SDL.
class InputTest : public ::testing::Test {
protected:
    InputTest() : directInput(input::CreateDirectInput()) {}

    // A device ready to report: its format, a non-exclusive foreground level, acquired.
    static void Ready(input::Device& device, input::DataFormat format, uint32_t bufferSize = 0) {
        ASSERT_EQ(device.SetDataFormat(format), os::S_OK);
        ASSERT_EQ(device.SetCooperativeLevel(nullptr, input::kNonExclusive | input::kForeground), os::S_OK);
        if (bufferSize != 0) {
            ASSERT_EQ(device.SetBufferSize(bufferSize), os::S_OK);
        }
        ASSERT_EQ(device.Acquire(), os::S_OK);
    }

    SdlInputSession session;
    std::unique_ptr<input::DirectInput> directInput;
};

// A controller plugged in for the length of a test, opened so that its values can be set.
class VirtualJoystick {
public:
    struct Shape {
        bool pad = false;  // in the game-controller database
        int axes = 6;
        int buttons = 15;
        int hats = 0;
        uint16_t vendor = 0;
        uint16_t product = 0;
        bool rumble = false;
    };

    explicit VirtualJoystick(const Shape& shape) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = shape.pad ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = static_cast<Uint16>(shape.axes);
        desc.nbuttons = static_cast<Uint16>(shape.buttons);
        desc.nhats = static_cast<Uint16>(shape.hats);
        desc.vendor_id = shape.vendor;
        desc.product_id = shape.product;
        desc.name = shape.pad ? "virtual pad" : "virtual stick";
        desc.userdata = this;
        if (shape.rumble) desc.Rumble = &VirtualJoystick::OnRumble;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        m_id = SDL_JoystickGetDeviceInstanceID(index);
        m_joystick = SDL_JoystickOpen(index);
    }
    ~VirtualJoystick() { Unplug(); }
    VirtualJoystick(const VirtualJoystick&) = delete;
    VirtualJoystick& operator=(const VirtualJoystick&) = delete;

    void Unplug() {
        if (m_joystick == nullptr) return;
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (SDL_JoystickGetDeviceInstanceID(index) == m_id) SDL_JoystickDetachVirtual(index);
        }
        SDL_JoystickClose(m_joystick);
        m_joystick = nullptr;
    }

    // Values reach the joystick at SDL's next joystick update.
    void Axis(int axis, int16_t value) { SDL_JoystickSetVirtualAxis(m_joystick, axis, value); }
    void Button(int button, bool down) { SDL_JoystickSetVirtualButton(m_joystick, button, down ? 1 : 0); }
    void Hat(int hat, uint8_t value) { SDL_JoystickSetVirtualHat(m_joystick, hat, value); }

    uint32_t InstanceId() const { return static_cast<uint32_t>(m_id); }
    int lowRumble = -1;
    int highRumble = -1;

private:
    static int SDLCALL OnRumble(void* self, Uint16 low, Uint16 high) {
        static_cast<VirtualJoystick*>(self)->lowRumble = low;
        static_cast<VirtualJoystick*>(self)->highRumble = high;
        return 0;
    }

    SDL_JoystickID m_id = -1;
    SDL_Joystick* m_joystick = nullptr;
};

}  // namespace zovk::test
