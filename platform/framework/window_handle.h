#pragma once
// The main window as the game's code holds it: an opaque handle, null for no window.
namespace framework {

struct WindowObject;
using WindowHandle = WindowObject*;

}  // namespace framework
