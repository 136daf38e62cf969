#pragma once
// The message queue of the main window: SDL's events become messages, and dispatching a
// message runs the game's handlers and then the framework's own handling.
#include <cstdint>

#include "platform/framework/messages.h"

namespace framework {

enum class PeekMode { NoRemove, Remove };

// Takes in the window system's pending events, then copies the oldest message to *message
// (removing it with PeekMode::Remove); false when the queue is empty.
bool PeekMessage(Message* message, PeekMode mode);

// Keyboard and mouse handlers, then MsgProc, then unless MsgProc asked for no further
// processing: the default hot keys (Escape closes, Alt+Enter toggles full screen), a new
// window size resets the device, WM_CLOSE closes the window and posts WM_QUIT.
// WM_QUIT itself is not dispatched. Returns MsgProc's result.
intptr_t DispatchMessage(const Message& message);

// Delivers WM_CLOSE to the window at once, as a close by the user would; nothing for a
// window that is not the open main window.
void SendCloseMessage(WindowHandle window);

// Queues WM_QUIT carrying the exit code.
void PostQuit(int exitCode);

}  // namespace framework
