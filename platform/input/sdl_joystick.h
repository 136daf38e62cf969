#pragma once
// A game controller opened as a plain joystick: axes scaled to their ranges, hats as
// point-of-view angles, buttons.
#include <array>

#include "platform/input/sdl_device.h"

namespace input::detail {

class SdlJoystick final : public SdlDevice {
public:
    // Takes over one reference of the opened joystick.
    SdlJoystick(std::shared_ptr<SdlSubsystems> systems, DeviceInstance instance, SDL_Joystick* joystick);
    ~SdlJoystick() override;

    os::Result SetAxisRange(uint32_t axisOffset, int32_t min, int32_t max) override;
    // DIERR_INPUTLOST once the controller was unplugged.
    os::Result Poll() override;
    os::Result GetState(JoystickState& state) override;
    bool HasForceFeedback() const override;

private:
    struct Range {
        int32_t min = 0;
        int32_t max = 65535;
    };
    static constexpr int kAxes = 8;  // x, y, z, rx, ry, rz and two sliders

    bool AcceptsFormat(DataFormat format) const override {
        return format == DataFormat::Joystick || format == DataFormat::ExtendedJoystick;
    }
    void OnEvent(const SDL_Event&) override {}
    void OnReleased() override {}
    os::Result CanAcquire() const override;
    bool Attached() const;
    int32_t AxisValue(int axis) const;

    SDL_Joystick* m_joystick;
    std::array<Range, kAxes> m_ranges{};
};

}  // namespace input::detail
