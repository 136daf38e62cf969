#pragma once
// The system keyboard: key states and buffered key events in DirectInput key codes, from
// SDL's key events; key repeats are not events of the keyboard.
#include <deque>

#include "platform/input/sdl_device.h"

namespace input::detail {

class SdlKeyboard final : public SdlDevice {
public:
    explicit SdlKeyboard(std::shared_ptr<SdlSubsystems> systems);

    os::Result GetBufferedData(std::span<BufferedEvent> out, uint32_t* count) override;
    os::Result GetState(KeyboardState& state) override;
    os::Result GetKeyName(uint32_t keyOffset, std::u16string* name) override;

private:
    bool AcceptsFormat(DataFormat format) const override { return format == DataFormat::Keyboard; }
    void OnEvent(const SDL_Event& event) override;
    void OnReleased() override;

    KeyboardState m_state{};
    std::deque<BufferedEvent> m_events;
    bool m_overflowed = false;
};

}  // namespace input::detail
