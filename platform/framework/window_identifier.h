#pragma once
// The main window as the desktop's portals name a parent window.
#include <string>

namespace framework {

// "x11:<window id in hex>" on an X11 display; empty without a window or on any other driver
// (a Wayland surface would have to be exported first), where dialogs stand alone.
std::string GetPortalParentWindow();

}  // namespace framework
