#pragma once
// The DirectInput role over SDL: keyboard and mouse from SDL's events, game controllers
// from SDL's joysticks, XInput-role pads told apart by SDL's game-controller database.
#include <memory>

#include "platform/input/direct_input.h"

namespace input::detail {

// Null when SDL's input systems cannot start.
std::unique_ptr<DirectInput> CreateSdlDirectInput();

}  // namespace input::detail
