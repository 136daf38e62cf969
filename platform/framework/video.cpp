/*
 * Starts SDL's video subsystem and notes in the shared state what was done, so that StopVideo can
 * undo it. A normal start is tried when the environment names a driver or display; without one, or
 * when that start fails, the offscreen driver is used.
 */
#include "platform/framework/video.h"

#include <cstdlib>
#include <cstring>

#include "platform/framework/framework_log.h"
#include "platform/framework/state.h"

namespace framework::detail {

namespace {

constexpr const char* kOffscreenDriver = "offscreen";

// A variable set to an empty string counts as unset.
bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

// Without a display SDL would try the console drivers, which need a terminal of their own.
bool WorthTrying() { return IsSet("SDL_VIDEODRIVER") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY"); }

bool StartOffscreen() {
    // Override priority is needed because a weaker hint gives way to SDL_VIDEODRIVER in the
    // environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, kOffscreenDriver, SDL_HINT_OVERRIDE);
    // Noted before the start is tried, so that StopVideo resets the hint even after a failure.
    GetState().videoDriverForced = true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        LogMessage("Video: the offscreen driver failed to start.\n");
        return false;
    }
    LogMessage("Video: no display, using the offscreen driver.\n");
    return true;
}

}  // namespace

bool StartVideo() {
    State& state = GetState();
    if (state.videoStarted) return true;
    // The framework closes the game itself when the window's close arrives.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    const bool started = (WorthTrying() && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) || StartOffscreen();
    state.videoStarted = started;
    return started;
}

void StopVideo() {
    State& state = GetState();
    if (state.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (state.videoDriverForced) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    state.videoStarted = false;
    state.videoDriverForced = false;
}

bool IsDesktopVideo() {
    // SDL answers null while no video driver is initialized.
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
}

}  // namespace framework::detail
