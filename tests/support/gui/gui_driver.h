#pragma once
// Drives the GUI toolkit as a user would, through the input layer, frame by frame: it finds a
// control by its window's title and its caption (or the label before it), moves the mouse
// there, presses, drags, types and taps keys as SDL events, and runs the frames in which the
// framework dispatches them, the input manager reads them and the windows update. Tests say
// what they do ("click OK of Settings", "type 12 into Speed") and survive a change of layout.
//
// Needs the framework's device (video started, so its message queue runs) and g_pInputManager
// with its standard devices; keyboard messages reach the GUI manager as the entry point's
// window procedure passes them.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/gui/control_kind.h"
#include "engine/gui/gui_point.h"

class CDXControl;
class CDXWindow;

namespace testsupport {

class GuiDriver {
public:
    // The game's fixed frame time.
    static constexpr float kFrameTime = 0.01665f;

    GuiDriver();
    ~GuiDriver();
    GuiDriver(const GuiDriver&) = delete;
    GuiDriver& operator=(const GuiDriver&) = delete;

    // Messages dispatched, the mouse latched, keyboard and mouse read, every visible window
    // of the z-order updated from the back, the input frame ended.
    void Frame(int frames = 1);
    // As many frames as the seconds last at the fixed frame time, rounded up.
    void Wait(float seconds);

    // The window of that title; null when none.
    static CDXWindow* FindWindow(std::u16string_view title);
    // The control of the window whose caption, text or title is that; null when none.
    static CDXControl* Find(std::u16string_view window, std::u16string_view caption);
    // The first control after the static text label that is not a text itself.
    static CDXControl* Field(std::u16string_view window, std::u16string_view label);
    // The window's control of that kind that comes nth (from 0) in its list; null when none.
    static CDXControl* FindNth(std::u16string_view window, ControlKind kind, int32_t nth);
    // The middle of a control's rectangle on the screen.
    static GuiScreenPoint CentreOf(const CDXControl& control);

    // Each of these takes a frame.
    void MoveTo(int32_t x, int32_t y);
    // A place of the control, from its top-left corner on the screen.
    void MoveTo(const CDXControl& control, int32_t dx, int32_t dy);
    void Press();
    void Release();
    // Move, press, release: three frames.
    void Click(const CDXControl& control);
    void ClickAt(int32_t x, int32_t y);
    // Press at the start, move to the end in steps (a frame each), release.
    void Drag(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int steps = 5);
    void KeyDown(SDL_Scancode key);
    void KeyUp(SDL_Scancode key);
    // Down and up in two frames.
    void Tap(SDL_Scancode key);
    // The characters as typed text, in one frame.
    void Type(std::u16string_view text);
    // Click the field after the label, select all of it (Ctrl+A), type, then Enter.
    void TypeInto(std::u16string_view window, std::u16string_view label, std::u16string_view text);

    GuiScreenPoint GetMouse() const { return m_mouse; }
    int64_t GetFrameCount() const { return m_frames; }

private:
    void PushMotion();
    void PushButton(bool down);
    // The held modifiers go with the key, as SDL reports them.
    void PushKey(SDL_Scancode key, bool down);
    uint16_t Modifiers() const;

    GuiScreenPoint m_mouse;
    bool m_leftHeld = false;
    bool m_shiftHeld = false;
    bool m_ctrlHeld = false;
    int64_t m_frames = 0;
};

}  // namespace testsupport
