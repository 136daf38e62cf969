#include "platform/framework/cursor_and_keys.h"

#include "platform/framework/state.h"

namespace framework {

CursorPosition GetCursorClientPosition() { return detail::GetState().cursor; }

bool IsKeyHeld(uint32_t virtualKey) { return virtualKey < 256 && detail::GetState().keysHeld[virtualKey]; }

}  // namespace framework
