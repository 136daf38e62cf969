#pragma once
// Input scripts: a text file of SDL events, each given at a frame, that a headless run pushes
// into the event queue as if a player had pressed keys, moved the mouse or closed the window.
//
// One event a line, "<frame> <event> [arguments]"; blank lines and lines starting with '#'
// are skipped:
//   120 keydown Return        key names as SDL spells them ("Space", "Left", "A", "Escape")
//   125 keyup Return
//   130 mousemove 400 300     window coordinates
//   131 mousedown left 400 300   buttons: left, middle, right, x1, x2
//   132 mouseup left 400 300
//   600 quit
//   300 screenshot level.bmp  the next frame's picture, as a BMP file in the current folder
// An event given at frame N is taken in after N frames have been shown.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

// Bounds on a script, so that a damaged or hostile file cannot make the run hold it all.
constexpr size_t kInputScriptMaxBytes = 1 << 20;
constexpr size_t kInputScriptMaxEvents = 65536;
constexpr uint32_t kInputScriptMaxFrame = 100000000;
constexpr int32_t kInputScriptMaxCoordinate = 32767;
constexpr size_t kScreenshotNameMaxLength = 64;

enum class ScriptedEventKind { KeyDown, KeyUp, MouseMove, MouseDown, MouseUp, Quit, Screenshot };

struct ScriptedEvent {
    uint32_t frame = 0;
    ScriptedEventKind kind = ScriptedEventKind::Quit;
    SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;  // keys
    uint8_t button = 0;                            // SDL_BUTTON_*, mouse buttons
    int32_t x = 0, y = 0;                          // mouse events
    std::string fileName;                          // screenshots: a plain name, never a path

    bool operator==(const ScriptedEvent&) const = default;
};

struct InputScript {
    // In frame order; events of one frame keep the order of their lines.
    std::vector<ScriptedEvent> events;
    // Empty when the whole text was read; otherwise the first fault, with its line, and no events.
    std::string error;
};

InputScript ReadInputScript(std::string_view text);

// The SDL event of a scripted event for the window windowId; heldButtons is the SDL button
// mask held before it, which a mouse move carries. A screenshot has no SDL event.
SDL_Event ToSdlEvent(const ScriptedEvent& scripted, uint32_t windowId, uint32_t heldButtons);

}  // namespace framework
