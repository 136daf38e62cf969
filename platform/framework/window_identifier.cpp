#include "platform/framework/window_identifier.h"

#include "platform/framework/state.h"
#include "platform/os/text.h"

// Last: it brings in X11's headers, whose macros would stand for names of ours.
#include <SDL_syswm.h>

namespace framework {

std::string GetPortalParentWindow() {
    const detail::State& state = detail::GetState();
    if (state.window == nullptr || state.windowClosed) return {};
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(state.window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return {};
    return os::FormatNarrow("x11:%lx", static_cast<unsigned long>(info.info.x11.window));
}

}  // namespace framework
