#pragma once
// Window-side steps of device creation and full-screen switching.
#include "platform/framework/window.h"

namespace framework::detail {

// Puts the window on the whole display or back into its frame at the size it had before;
// false when refused.
bool SetFullScreenMode(bool fullScreen);
// The size of the display the window is on.
WindowSize DisplaySize();
// Makes the client area this size; on a desktop, as much of it as fits the display's work area
// with the window's frame, the window placed where it was asked to stand, else centred.
void SetClientSize(int width, int height);
void ApplyCursorSettings();

}  // namespace framework::detail
