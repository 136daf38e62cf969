#pragma once
// The DirectInput role: makes the keyboard, mouse and game-controller devices and lists
// the game controllers that are plugged in. Over SDL unless a test installed a scripted
// stand-in through SetDirectInputFactory.
#include <functional>
#include <memory>

#include "platform/input/device.h"
#include "platform/os/result_code.h"

namespace input {

// Return false to stop the enumeration.
using EnumDevicesCallback = std::function<bool(const DeviceInstance& instance)>;

class DirectInput {
public:
    virtual ~DirectInput() = default;

    virtual os::Result CreateKeyboard(std::unique_ptr<Device>* device) = 0;
    virtual os::Result CreateMouse(std::unique_ptr<Device>* device) = 0;
    // DIERR_DEVICENOTREG when the instance is no longer plugged in.
    virtual os::Result CreateDevice(const DeviceInstance& instance, std::unique_ptr<Device>* device) = 0;

    // The game controllers plugged in now, in the system's order; only those that can play
    // force-feedback effects when forceFeedbackOnly is set.
    virtual os::Result EnumGameControllers(bool forceFeedbackOnly, const EnumDevicesCallback& callback) = 0;

    // Whether a controller with this product identifier is a pad of the XInput role (see
    // platform/input/pads.h), which games read there rather than as a game controller.
    virtual bool IsXInputDevice(uint32_t productId) = 0;
};

// Null when the input system cannot start.
std::unique_ptr<DirectInput> CreateDirectInput();

using DirectInputFactory = std::function<std::unique_ptr<DirectInput>()>;
// Replaces what CreateDirectInput makes; an empty factory brings SDL's back.
void SetDirectInputFactory(DirectInputFactory factory);

}  // namespace input
