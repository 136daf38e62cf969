/*
 * One function-local static, built on first use, holds the state; a reset assigns over it, so
 * references stay valid.
 */
#include "platform/framework/state.h"

namespace framework::detail {

namespace {

State& Storage() {
    static State state;
    return state;
}

}  // namespace

State& GetState() { return Storage(); }

void ResetState() { Storage() = State(); }

WindowHandle HandleOf(SDL_Window* window) { return reinterpret_cast<WindowHandle>(window); }

}  // namespace framework::detail
