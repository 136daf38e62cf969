#pragma once
// What the GUI manager asks of the toolkit's controls: their kind, their last words before
// they go, and the keyboard of the text-entry kinds. SEAM: the control classes (buttons,
// check boxes, text boxes, list boxes, sliders, spin boxes, static texts, images, timelines,
// scroll bars, separators, group boxes and the two scopes) derive from these with their
// drawing, hit tests and set-up.
#include <cstdint>

#include "platform/framework/window_handle.h"

enum class ControlKind : int32_t {
    Button = 0,
    CheckBox = 1,
    TextBox = 2,
    ListBox = 4,
    SliderBar = 6,
    SpinBox = 7,
    StaticText = 8,
    Image = 9,
    Timeline = 10,
    ScrollBar = 13,
    SharedPage = 14,
    Separator = 15,
    GroupBox = 16,
    AdvancedScope = 17,
    AccordionScope = 18,
    SingleSlot = 19,
};

class CDXControl {
public:
    virtual ~CDXControl() = default;
    // Leaves the parent window and lets the control's pictures go.
    virtual void Destroy() = 0;

    ControlKind kind = ControlKind::Button;
};

// The text boxes and spin boxes take the window's key-down and character messages.
class CDXTextEntry : public CDXControl {
public:
    virtual void HandleKeyboard(framework::WindowHandle window, uint32_t message, uintptr_t wparam,
                                intptr_t lparam) = 0;
};
