/*
 * Creates devices and lists controllers by walking SDL's current joystick indexes. An index is
 * good only for the moment, so callers get a DeviceInstance carrying SDL's instance id, and
 * CreateDevice searches for that id again to find the index to open. The role and the devices it
 * makes share one SdlSubsystems, which keeps SDL running until the last of them is gone.
 */
#include "platform/input/sdl_direct_input.h"

#include <SDL.h>

#include <utility>

#include "platform/input/result_codes.h"
#include "platform/input/sdl_joystick.h"
#include "platform/input/sdl_keyboard.h"
#include "platform/input/sdl_mouse.h"
#include "platform/input/sdl_subsystems.h"

namespace input::detail {

namespace {

// Product in the high word, vendor in the low one: product 0x5678 of vendor 0x1234 gives
// 0x56781234.
uint32_t ProductIdAt(int index) {
    return (static_cast<uint32_t>(SDL_JoystickGetDeviceProduct(index)) << 16) |
           static_cast<uint32_t>(SDL_JoystickGetDeviceVendor(index));
}

DeviceInstance InstanceAt(int index) {
    const char* name = SDL_JoystickNameForIndex(index);
    return DeviceInstance{static_cast<uint32_t>(SDL_JoystickGetDeviceInstanceID(index)), ProductIdAt(index),
                          name != nullptr ? name : ""};
}

bool HasRumbleAt(int index) {
    // SDL tells about rumble only for an opened joystick. Opens are counted, so the close below
    // gives back just this one and a device already using the controller keeps its own.
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    if (joystick == nullptr) return false;
    const bool rumble = SDL_JoystickHasRumble(joystick) == SDL_TRUE;
    SDL_JoystickClose(joystick);
    return rumble;
}

int IndexOf(uint32_t instanceId) {
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        // Cast the same way as in InstanceAt, so that both sides compare as the same unsigned
        // value.
        if (static_cast<uint32_t>(SDL_JoystickGetDeviceInstanceID(index)) == instanceId) return index;
    }
    return -1;
}

class SdlDirectInput final : public DirectInput {
public:
    explicit SdlDirectInput(std::shared_ptr<SdlSubsystems> systems) : m_systems(std::move(systems)) {}

    os::Result CreateKeyboard(std::unique_ptr<Device>* device) override {
        *device = std::make_unique<SdlKeyboard>(m_systems);
        return os::S_OK;
    }

    os::Result CreateMouse(std::unique_ptr<Device>* device) override {
        *device = std::make_unique<SdlMouse>(m_systems);
        return os::S_OK;
    }

    os::Result CreateDevice(const DeviceInstance& instance, std::unique_ptr<Device>* device) override {
        const int index = IndexOf(instance.instanceId);
        // An id that is no longer listed and a failed open both end as a null joystick, and
        // *device is then left as it was. On success the opened reference passes to the
        // SdlJoystick, which closes it.
        SDL_Joystick* joystick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
        if (joystick == nullptr) return DIERR_DEVICENOTREG;
        *device = std::make_unique<SdlJoystick>(m_systems, InstanceAt(index), joystick);
        return os::S_OK;
    }

    os::Result EnumGameControllers(bool forceFeedbackOnly, const EnumDevicesCallback& callback) override {
        // Controllers plugged in since the last look are found here.
        SDL_JoystickUpdate();
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (forceFeedbackOnly && !HasRumbleAt(index)) continue;
            // A callback that stops the listing early is no failure; the result is still S_OK.
            if (!callback(InstanceAt(index))) break;
        }
        return os::S_OK;
    }

    bool IsXInputDevice(uint32_t productId) override {
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            // Looks only at controllers plugged in now, so the identifier of an absent one answers
            // false.
            if (ProductIdAt(index) == productId && SDL_IsGameController(index) == SDL_TRUE) return true;
        }
        return false;
    }

private:
    std::shared_ptr<SdlSubsystems> m_systems;
};

}  // namespace

std::unique_ptr<DirectInput> CreateSdlDirectInput() {
    std::shared_ptr<SdlSubsystems> systems = SdlSubsystems::Start();
    if (systems == nullptr) return nullptr;
    return std::make_unique<SdlDirectInput>(std::move(systems));
}

}  // namespace input::detail
