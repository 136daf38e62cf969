#pragma once
// The system cursor and the keys held, as the window messages dispatched so far say: the
// cursor's place in the client area, and a key's state while a message is handled (the roles
// of the cursor position and GetKeyState).
#include <cstdint>

namespace framework {

struct CursorPosition {
    int x = 0;
    int y = 0;
};

// In client pixels; (0, 0) until a mouse message was dispatched.
CursorPosition GetCursorClientPosition();

// The standard arrows a window asks for while the mouse is on its edges.
enum class SystemCursor { Arrow, SizeNorthSouth, SizeWestEast, SizeNorthWestSouthEast, SizeNorthEastSouthWest };

// Shows that system cursor; the last one asked for is kept. Nothing without video.
void SetSystemCursor(SystemCursor cursor);
SystemCursor GetSystemCursor();

// A virtual-key code (VK_SHIFT, VK_CONTROL, ...); false for codes past 255.
bool IsKeyHeld(uint32_t virtualKey);

}  // namespace framework
