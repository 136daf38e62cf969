/*
 * Creates the game's SDL window and keeps its size, place, full-screen mode and cursor in step
 * with the shared state. CreateWindow comes first: it runs Init if needed, starts video, and
 * stores the window that the other functions look up. Many of them do so through OpenWindow, which
 * answers null once the window is closed. A switch between windowed and full screen changes the
 * window first and then, if a device exists, resets it to the new back-buffer size.
 */
#include "platform/framework/window.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/framework/device_creation.h"
#include "platform/framework/device_lifecycle.h"
#include "platform/framework/framework_log.h"
#include "platform/framework/init.h"
#include "platform/framework/state.h"
#include "platform/framework/video.h"
#include "platform/framework/window_message_boxes.h"
#include "platform/framework/window_mode.h"
#include "platform/gfx/gl/gl_context.h"
#include "platform/gfx/gl/gl_driver_cache.h"
#include "platform/os/message_box.h"
#include "platform/os/text.h"

namespace framework {

namespace {

constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

// SDL picks the spot for an undefined position; SetClientSize can centre the window later, when
// its frame and the work area can be measured.
int SdlPosition(int position) { return position == kDefaultWindowPosition ? SDL_WINDOWPOS_UNDEFINED : position; }

// A closed window counts as none even while the state still holds its pointer.
SDL_Window* OpenWindow() {
    const detail::State& state = detail::GetState();
    return state.windowClosed ? nullptr : state.window;
}

// A window for OpenGL when the graphics system draws with it; where none can be made, the
// null backend stands in and a plain window is made.
SDL_Window* MakeWindow(const std::string& title, int x, int y) {
    const Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (GetGraphicsSystem()->NeedsOpenGlWindow()) {
        // The driver starts with the OpenGL window, and reads its cache settings then.
        if (const std::optional<std::string> off = gfx::TurnOffDriverCacheWithoutRoom()) {
            LogMessage(("Video: " + *off + ".\n").c_str());
        }
        // Has to come before SDL_CreateWindow, since SDL applies OpenGL buffer attributes when the
        // window is made.
        gfx::GlContext::RequestWindowBuffers();
        SDL_Window* window =
            SDL_CreateWindow(title.c_str(), x, y, kDefaultWidth, kDefaultHeight, flags | SDL_WINDOW_OPENGL);
        // Returns the OpenGL window, or null when the fallback is refused; once the fallback is
        // accepted, control drops to the plain window below.
        if (window != nullptr || !detail::FallBackToNullGraphics(SDL_GetError())) return window;
    }
    return SDL_CreateWindow(title.c_str(), x, y, kDefaultWidth, kDefaultHeight, flags);
}

// The widths of the window's frame; none where the window manager tells nothing.
struct Frame {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

Frame FrameOf(SDL_Window* window) {
    Frame frame;
    // SDL takes the edges as top, left, bottom, right, unlike the order in Frame. On failure all
    // four are zero, so the placement treats the window as frameless.
    if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) return Frame{};
    return frame;
}

// The client area's origin on one axis: where it was asked to stand, else centred in the
// area with its frame.
int Place(int asked, int areaStart, int areaLength, int frameBefore, int frameAfter, int client) {
    if (asked != kDefaultWindowPosition) return asked;
    // With an area from 0 to 1040, a client length of 720 and frame edges of 30 and 8, the whole
    // takes 758 and leaves 282, so the client starts at 141 + 30 = 171.
    return areaStart + (areaLength - (frameBefore + client + frameAfter)) / 2 + frameBefore;
}

}  // namespace

os::Result CreateWindow(std::u16string_view title, int x, int y) {
    detail::State& state = detail::GetState();
    if (state.windowCreated) return os::S_FALSE;
    if (!state.initCalled) Init();
    if (!detail::StartVideo()) return os::E_FAIL;
    // Read after Init, which takes in the command line; a start option wins over the argument on
    // its own axis. The default marker is stored unconverted, because SetClientSize tests for it
    // when it places the window again.
    state.windowX = state.options.startX.value_or(x);
    state.windowY = state.options.startY.value_or(y);
    SDL_Window* window = MakeWindow(os::Utf16ToUtf8(title), SdlPosition(state.windowX), SdlPosition(state.windowY));
    if (window == nullptr) {
        LogMessage((std::string("Video: the window could not be created: ") + SDL_GetError() + "\n").c_str());
        return os::E_FAIL;
    }
    state.window = window;
    state.windowCreated = true;
    // Has to follow the assignment of state.window, through which the title reaches SDL.
    SetWindowTitle(title);
    detail::RouteMessageBoxesToWindow();
    return os::S_OK;
}

WindowHandle GetWindow() { return detail::HandleOf(OpenWindow()); }

void SetWindowTitle(std::u16string_view title) {
    detail::State& state = detail::GetState();
    state.title = title;
    if (state.window != nullptr) SDL_SetWindowTitle(state.window, os::Utf16ToUtf8(title).c_str());
    os::SetMainWindowTitle(title);
}

const std::u16string& GetWindowTitle() { return detail::GetState().title; }

WindowSize GetClientSize() {
    WindowSize size;
    if (SDL_Window* window = OpenWindow()) SDL_GetWindowSize(window, &size.width, &size.height);
    return size;
}

std::optional<WorkArea> GetWorkArea() {
    SDL_Window* window = OpenWindow();
    if (window == nullptr) return std::nullopt;
    const int display = SDL_GetWindowDisplayIndex(window);
    SDL_Rect bounds;
    // A negative index is SDL's sign that the display could not be found.
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &bounds) != 0) return std::nullopt;
    // Right and bottom lie one past the last pixel: x 100 with width 800 gives right 900.
    return WorkArea{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
}

bool IsWindowed() { return !detail::GetState().fullScreen; }

os::Result ToggleFullScreen() {
    detail::State& state = detail::GetState();
    // Refused inside a device callback, because the switch can reset the very device that the
    // callback is working with.
    if (OpenWindow() == nullptr || state.insideDeviceCallback) return os::E_FAIL;
    const bool toFullScreen = !state.fullScreen;
    if (!detail::SetFullScreenMode(toFullScreen)) return os::E_FAIL;
    // Without a device there is no back buffer to resize, so the window's change alone is a
    // success.
    if (state.device == nullptr) return os::S_OK;
    // The windowed size was stored by SetFullScreenMode on the way into full screen.
    const WindowSize size =
        toFullScreen ? detail::DisplaySize() : WindowSize{state.windowedWidth, state.windowedHeight};
    gfx::PresentParameters parameters = state.settings.presentParameters;
    parameters.windowed = !toFullScreen;
    parameters.backBufferWidth = static_cast<uint32_t>(size.width);
    parameters.backBufferHeight = static_cast<uint32_t>(size.height);
    return detail::ResetDeviceOrClose(parameters);
}

void SetCursorSettings(bool showCursorWhenFullScreen, bool clipCursorWhenFullScreen) {
    detail::State& state = detail::GetState();
    state.showCursorWhenFullScreen = showCursorWhenFullScreen;
    state.clipCursorWhenFullScreen = clipCursorWhenFullScreen;
    detail::ApplyCursorSettings();
}

void ConfineCursorToClientArea() {
    detail::State& state = detail::GetState();
    // In full screen the cursor follows the settings given to SetCursorSettings instead. In
    // windowed mode the grab and the hiding last until the next ApplyCursorSettings, which undoes
    // both.
    if (OpenWindow() == nullptr || state.fullScreen) return;
    SDL_SetWindowGrab(state.window, SDL_TRUE);
    SDL_ShowCursor(SDL_DISABLE);
}

namespace detail {

bool SetFullScreenMode(bool fullScreen) {
    State& state = GetState();
    if (state.window == nullptr) return false;
    // Stored only on the way in: a repeated call in full screen would otherwise replace the
    // windowed size with the full-screen one.
    if (fullScreen && !state.fullScreen) {
        const WindowSize size = GetClientSize();
        state.windowedWidth = size.width;
        state.windowedHeight = size.height;
    }
    // A failure returns before state.fullScreen changes, so the flag keeps describing the mode the
    // window is in.
    if (SDL_SetWindowFullscreen(state.window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
    // Not every driver gives the window its old size back by itself.
    if (!fullScreen && state.fullScreen) SetClientSize(state.windowedWidth, state.windowedHeight);
    // Set before ApplyCursorSettings, which reads it to choose visibility and grab.
    state.fullScreen = fullScreen;
    ApplyCursorSettings();
    return true;
}

WindowSize DisplaySize() {
    SDL_Window* window = OpenWindow();
    SDL_DisplayMode mode;
    // Without an open window the first display, index 0, is asked.
    const int display = window != nullptr ? SDL_GetWindowDisplayIndex(window) : 0;
    if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0) return GetClientSize();
    return WindowSize{mode.w, mode.h};
}

void SetClientSize(int width, int height) {
    SDL_Window* window = OpenWindow();
    if (window == nullptr) return;
    // Off a desktop no screen bounds the window, and headless pictures keep the size asked for.
    const std::optional<WorkArea> area = GetWorkArea();
    if (!area || !IsDesktopVideo()) {
        SDL_SetWindowSize(window, width, height);
        return;
    }
    const Frame frame = FrameOf(window);
    const int areaWidth = area->right - area->left;
    const int areaHeight = area->bottom - area->top;
    // The frame has to fit as well: in an area 1280 wide with edges of 8 and 8, a request for 1280
    // becomes 1264. The lower bound of 1 keeps the size positive when the frame alone fills the
    // area.
    width = std::max(1, std::min(width, areaWidth - frame.left - frame.right));
    height = std::max(1, std::min(height, areaHeight - frame.top - frame.bottom));
    SDL_SetWindowSize(window, width, height);
    const State& state = GetState();
    // Placed with the reduced size, so that centring matches what the window now takes up.
    SDL_SetWindowPosition(window, Place(state.windowX, area->left, areaWidth, frame.left, frame.right, width),
                          Place(state.windowY, area->top, areaHeight, frame.top, frame.bottom, height));
}

void ApplyCursorSettings() {
    State& state = GetState();
    if (OpenWindow() == nullptr) return;
    const bool fullScreen = state.fullScreen;
    // The condition groups as (!fullScreen || showCursorWhenFullScreen), so a windowed game gets
    // its cursor shown whatever the setting.
    SDL_ShowCursor(!fullScreen || state.showCursorWhenFullScreen ? SDL_ENABLE : SDL_DISABLE);
    SDL_SetWindowGrab(state.window, fullScreen && state.clipCursorWhenFullScreen ? SDL_TRUE : SDL_FALSE);
}

}  // namespace detail

}  // namespace framework
