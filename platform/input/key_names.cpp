/*
 * Names a key by the current layout's keycode, falls back to the position's own name, and turns a
 * null into empty text.
 */
#include "platform/input/key_names.h"

#include "platform/os/text.h"

namespace input::detail {

std::u16string KeyNameOf(SDL_Scancode scancode) {
    const SDL_Keycode key = SDL_GetKeyFromScancode(scancode);
    const char* name = key != SDLK_UNKNOWN ? SDL_GetKeyName(key) : SDL_GetScancodeName(scancode);
    return os::Utf8ToUtf16(name != nullptr ? name : "");
}

}  // namespace input::detail
