#pragma once
// SDL's event, joystick and game-controller systems, kept running while any holder lives.
#include <memory>

namespace input::detail {

class SdlSubsystems {
public:
    // Null when SDL cannot start them.
    static std::shared_ptr<SdlSubsystems> Start();
    ~SdlSubsystems();
    SdlSubsystems(const SdlSubsystems&) = delete;
    SdlSubsystems& operator=(const SdlSubsystems&) = delete;

private:
    SdlSubsystems() = default;
};

}  // namespace input::detail
