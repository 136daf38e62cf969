#include "platform/input/sdl_subsystems.h"

#include <SDL.h>

namespace input::detail {

namespace {

constexpr Uint32 kSystems = SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER;

}  // namespace

std::shared_ptr<SdlSubsystems> SdlSubsystems::Start() {
    if (SDL_InitSubSystem(kSystems) != 0) return nullptr;
    return std::shared_ptr<SdlSubsystems>(new SdlSubsystems());
}

// SDL counts the starts, so this stops only what no one else still uses.
SdlSubsystems::~SdlSubsystems() { SDL_QuitSubSystem(kSystems); }

}  // namespace input::detail
