#pragma once
// The system mouse: movement and wheel gathered from SDL's mouse events between reads,
// and its buttons.
#include "platform/input/sdl_device.h"

namespace input::detail {

class SdlMouse final : public SdlDevice {
public:
    explicit SdlMouse(std::shared_ptr<SdlSubsystems> systems);

    // The movement since the previous read.
    os::Result GetState(MouseDeviceState& state) override;

private:
    bool AcceptsFormat(DataFormat format) const override { return format == DataFormat::Mouse; }
    void OnEvent(const SDL_Event& event) override;
    void OnReleased() override;

    MouseDeviceState m_state;
};

}  // namespace input::detail
