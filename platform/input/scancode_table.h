#pragma once
// SDL's key positions and the DirectInput key codes of the same keys.
#include <SDL.h>

#include <cstdint>

namespace input::detail {

// 0 for a key without a DirectInput code.
uint8_t KeyCodeOf(SDL_Scancode scancode);
// SDL_SCANCODE_UNKNOWN for a code without a key.
SDL_Scancode ScancodeOf(uint8_t keyCode);

}  // namespace input::detail
