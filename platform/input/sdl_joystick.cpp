/*
 * Reads an opened SDL joystick on request instead of gathering events, so OnEvent has nothing to
 * do. Poll makes SDL refresh its readings, and GetState copies the readings SDL holds into the
 * state without refreshing them itself. Either call, on finding the controller detached, marks the
 * device lost, and CanAcquire then refuses it for as long as it stays detached.
 */
#include "platform/input/sdl_joystick.h"

#include <algorithm>
#include <utility>

#include "platform/input/result_codes.h"
#include "platform/input/state_mapping.h"

namespace input::detail {

SdlJoystick::SdlJoystick(std::shared_ptr<SdlSubsystems> systems, DeviceInstance instance, SDL_Joystick* joystick)
    : SdlDevice(std::move(systems), std::move(instance)), m_joystick(joystick) {}

// Runs before the base class lets go of the subsystems, so SDL is still up for the close.
SdlJoystick::~SdlJoystick() { SDL_JoystickClose(m_joystick); }

os::Result SdlJoystick::SetAxisRange(uint32_t axisOffset, int32_t min, int32_t max) {
    // Axes are addressed by byte offset, four bytes each: offset 8 is axis 2, which is z, and
    // offset 6 is refused. An empty or reversed range is refused too.
    if (axisOffset % 4 != 0 || min >= max) return DIERR_INVALIDPARAM;
    const int axis = static_cast<int>(axisOffset / 4);
    if (axis >= kAxes || axis >= SDL_JoystickNumAxes(m_joystick)) return DIERR_NOTFOUND;
    m_ranges[axis] = Range{min, max};
    return os::S_OK;
}

os::Result SdlJoystick::Poll() {
    if (const os::Result status = ReadStatus(); os::Failed(status)) return status;
    SDL_JoystickUpdate();
    if (!Attached()) {
        Lose();
        return DIERR_INPUTLOST;
    }
    return os::S_OK;
}

os::Result SdlJoystick::GetState(JoystickState& state) {
    if (const os::Result status = ReadStatus(); os::Failed(status)) return status;
    if (!Attached()) {
        Lose();
        return DIERR_INPUTLOST;
    }
    JoystickState read{};
    // The position in this table is the axis number that SetAxisRange derives from its offset, so
    // the two orders must match.
    int32_t* axes[kAxes] = {&read.x,  &read.y,  &read.z,          &read.rx,
                            &read.ry, &read.rz, &read.sliders[0], &read.sliders[1]};
    for (int axis = 0; axis < kAxes; ++axis) *axes[axis] = AxisValue(axis);
    for (int hat = 0; hat < 4; ++hat) {
        read.pov[hat] =
            hat < SDL_JoystickNumHats(m_joystick) ? PovOfHat(SDL_JoystickGetHat(m_joystick, hat)) : kPovCentred;
    }
    // Buttons past the 128th are ignored, and those the controller lacks stay 0 from the
    // initialisation of read.
    const int buttons = std::min(SDL_JoystickNumButtons(m_joystick), 128);
    for (int button = 0; button < buttons; ++button) {
        read.buttons[button] = SDL_JoystickGetButton(m_joystick, button) != 0 ? kButtonDownBit : 0;
    }
    state = read;
    return os::S_OK;
}

bool SdlJoystick::HasForceFeedback() const { return SDL_JoystickHasRumble(m_joystick) == SDL_TRUE; }

os::Result SdlJoystick::CanAcquire() const { return Attached() ? os::S_OK : DIERR_UNPLUGGED; }

bool SdlJoystick::Attached() const { return SDL_JoystickGetAttached(m_joystick) == SDL_TRUE; }

// An axis the controller lacks reads 0, as the state's fields of absent objects do.
int32_t SdlJoystick::AxisValue(int axis) const {
    if (axis >= SDL_JoystickNumAxes(m_joystick)) return 0;
    // With the default range of 0 to 65535, a centred axis, 0 in SDL, reads 32768.
    return ScaleAxis(SDL_JoystickGetAxis(m_joystick, axis), m_ranges[axis].min, m_ranges[axis].max);
}

}  // namespace input::detail
