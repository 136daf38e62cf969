#pragma once
// The main window: creation, title, size, full screen and the cursor.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/framework/window_handle.h"
#include "platform/os/result_code.h"

namespace framework {

constexpr int kDefaultWindowPosition = INT32_MIN;

struct WindowSize {
    int width = 0;
    int height = 0;
};

// A rectangle of the desktop: left and top inside, right and bottom just outside.
struct WorkArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// A resizable window with that title, 640 by 480 until a device sizes it; "startx" and
// "starty" override the position. Initialises the framework first when nobody did. Where
// no display exists the window lives on SDL's offscreen driver. It is made for OpenGL when
// the graphics system draws with it (see CreateDevice for when none can be). S_FALSE when it
// exists.
os::Result CreateWindow(std::u16string_view title, int x = kDefaultWindowPosition, int y = kDefaultWindowPosition);

// The main window; null before it is created and once it was closed.
WindowHandle GetWindow();

void SetWindowTitle(std::u16string_view title);
const std::u16string& GetWindowTitle();

// The client area; 0 by 0 without a window.
WindowSize GetClientSize();
// The part of the window's display not taken by panels and docks; empty when unknown.
std::optional<WorkArea> GetWorkArea();

bool IsWindowed();
// Switches between the window and the whole display and resets the device to the new size.
os::Result ToggleFullScreen();

// Both true by default. Windowed, the cursor is always shown and never held.
void SetCursorSettings(bool showCursorWhenFullScreen, bool clipCursorWhenFullScreen);
// Windowed: holds the cursor inside the client area and hides it, until the next cursor settings
// let it go. Full screen the cursor settings decide alone.
void ConfineCursorToClientArea();

}  // namespace framework
