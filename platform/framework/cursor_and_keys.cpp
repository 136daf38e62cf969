/*
 * Answers cursor and key queries from the shared framework state instead of asking SDL, and shows
 * system cursors through SDL. The cursor last asked for is kept apart from what is on screen.
 */
#include "platform/framework/cursor_and_keys.h"

#include <SDL.h>

#include <array>

#include "platform/framework/state.h"

namespace framework {

namespace {

SystemCursor g_systemCursor = SystemCursor::Arrow;

SDL_SystemCursor SdlCursorOf(SystemCursor cursor) {
    switch (cursor) {
        case SystemCursor::SizeNorthSouth: return SDL_SYSTEM_CURSOR_SIZENS;
        case SystemCursor::SizeWestEast: return SDL_SYSTEM_CURSOR_SIZEWE;
        case SystemCursor::SizeNorthWestSouthEast: return SDL_SYSTEM_CURSOR_SIZENWSE;
        case SystemCursor::SizeNorthEastSouthWest: return SDL_SYSTEM_CURSOR_SIZENESW;
        case SystemCursor::Arrow: break;
    }
    return SDL_SYSTEM_CURSOR_ARROW;
}

}  // namespace

CursorPosition GetCursorClientPosition() { return detail::GetState().cursor; }

void SetSystemCursor(SystemCursor cursor) {
    g_systemCursor = cursor;
    // The request is already recorded at this point, so GetSystemCursor reports it even when SDL
    // cannot show it.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    // Made once each and kept: SDL shows the cursor it is given, not a copy.
    static std::array<SDL_Cursor*, SDL_NUM_SYSTEM_CURSORS> made{};
    const SDL_SystemCursor id = SdlCursorOf(cursor);
    if (!made[id]) made[id] = SDL_CreateSystemCursor(id);
    if (made[id]) SDL_SetCursor(made[id]);
}

SystemCursor GetSystemCursor() { return g_systemCursor; }

// The range test comes first so that a code of 256 or more never indexes keysHeld.
bool IsKeyHeld(uint32_t virtualKey) { return virtualKey < 256 && detail::GetState().keysHeld[virtualKey]; }

}  // namespace framework
