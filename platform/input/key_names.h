#pragma once
// Names of the keys as the keyboard's layout labels them.
#include <SDL.h>

#include <string>

namespace input::detail {

// The layout's name for the key at that position ("A", "1", "Return"); SDL's name of the
// position itself while no layout is known (before video starts); empty for none.
std::u16string KeyNameOf(SDL_Scancode scancode);

}  // namespace input::detail
