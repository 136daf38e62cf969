/*
 * Turns test actions into SDL events and runs the frames that consume them. Each action first
 * updates the driver's own record of pointer, button and modifiers, then queues an event built
 * from that record, then calls Frame, which dispatches the queue, reads the input and updates the
 * windows. Lookups go through the GUI manager's current z-order and return borrowed pointers, or
 * null. The manager and input manager are read from their globals at each use, so either may be
 * absent or replaced between frames.
 */
#include "tests/support/gui/gui_driver.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/gui/button.h"
#include "engine/gui/check_box.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/gui_scope.h"
#include "engine/gui/static_text.h"
#include "engine/input/input_globals.h"
#include "engine/input/input_manager.h"
#include "engine/input/mouse_state.h"
#include "platform/framework/callbacks.h"
#include "platform/framework/message_pump.h"
#include "platform/os/text.h"

namespace testsupport {

namespace {

// Other kinds give an empty view, so a search for an empty caption can match a control that has
// none.
std::u16string_view CaptionOf(const CDXControl& control) {
    if (const auto* button = dynamic_cast<const CDXButton*>(&control)) return button->GetCaption();
    if (const auto* checkBox = dynamic_cast<const CDXCheckBox*>(&control)) return checkBox->GetCaption();
    if (const auto* text = dynamic_cast<const CDXStaticText*>(&control)) return text->GetText();
    if (const auto* scope = dynamic_cast<const CDXScope*>(&control)) return scope->GetTitle();
    return {};
}

// Runs until the queue is empty, so messages queued by a handler are also dispatched in the same
// frame.
void DispatchPending() {
    framework::Message message;
    while (framework::PeekMessage(&message, framework::PeekMode::Remove)) framework::DispatchMessage(message);
}

}  // namespace

GuiDriver::GuiDriver() {
    // The lambda captures nothing and looks up the manager on each message, so a manager created
    // after the driver still gets its keys.
    framework::SetCallbackMsgProc([](framework::WindowHandle window, uint32_t message, uintptr_t wparam,
                                     intptr_t lparam, bool*) -> intptr_t {
        if (g_pDXGUIManager) g_pDXGUIManager->ProcessKeyboard(window, message, wparam, lparam);
        return 0;
    });
}

// Clears the callback and does not restore one that was set before the driver.
GuiDriver::~GuiDriver() { framework::SetCallbackMsgProc(nullptr); }

void GuiDriver::Frame(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Dispatch comes before the latch and the reads, so that events queued just before this
        // frame count in it.
        DispatchPending();
        LatchMouseState();
        if (g_pInputManager) {
            g_pInputManager->ReadKeyboard();
            g_pInputManager->ReadMouse();
        }
        if (g_pDXGUIManager) {
            // Inserting at the front reverses the order: A, B, C is updated as C, B, A. The
            // separate list also keeps the loop valid if an update reorders the z-order.
            std::vector<CDXWindow*> windows;
            for (CDXWindow* window : g_pDXGUIManager->GetZOrder()) {
                if (window) windows.insert(windows.begin(), window);
            }
            for (CDXWindow* window : windows) {
                // Visibility is asked just before each update, so a window hidden by an earlier
                // one in this frame is skipped.
                if (window->IsVisible()) window->Update();
            }
        }
        // Ends the input frame only after the windows have had the chance to read it.
        if (g_pInputManager) g_pInputManager->EndFrame();
        ++m_frames;
    }
}

// One second is 1 / 0.01665, about 60.06, and so takes 61 frames; zero seconds take none.
void GuiDriver::Wait(float seconds) { Frame(static_cast<int>(std::ceil(seconds / kFrameTime))); }

// Takes the first match in z-order when titles repeat, and does not ask whether the window is
// visible.
CDXWindow* GuiDriver::FindWindow(std::u16string_view title) {
    if (!g_pDXGUIManager) return nullptr;
    for (CDXWindow* window : g_pDXGUIManager->GetZOrder()) {
        if (window && title == window->GetTitle()) return window;
    }
    return nullptr;
}

CDXControl* GuiDriver::Find(std::u16string_view window, std::u16string_view caption) {
    const CDXWindow* found = FindWindow(window);
    if (!found) return nullptr;
    for (int32_t i = 0; i < found->GetControlCount(); ++i) {
        CDXControl* control = found->GetControl(i);
        if (control && CaptionOf(*control) == caption) return control;
    }
    return nullptr;
}

CDXControl* GuiDriver::Field(std::u16string_view window, std::u16string_view label) {
    const CDXWindow* found = FindWindow(window);
    if (!found) return nullptr;
    bool afterLabel = false;
    for (int32_t i = 0; i < found->GetControlCount(); ++i) {
        CDXControl* control = found->GetControl(i);
        if (!control) continue;
        const bool isText = control->GetKind() == ControlKind::StaticText;
        // Tested before the label is, and passes over further texts and scroll bars: for "Speed",
        // a scroll bar, then a text box, the text box is returned.
        if (afterLabel && !isText && control->GetKind() != ControlKind::ScrollBar) return control;
        if (isText && CaptionOf(*control) == label) afterLabel = true;
    }
    return nullptr;
}

CDXControl* GuiDriver::FindNth(std::u16string_view window, ControlKind kind, int32_t nth) {
    const CDXWindow* found = FindWindow(window);
    if (!found) return nullptr;
    for (int32_t i = 0; i < found->GetControlCount(); ++i) {
        CDXControl* control = found->GetControl(i);
        // The count drops only on controls of the right kind, because && stops earlier. With nth 1
        // the first match lowers it to 0 and the second is returned; a negative nth finds nothing.
        if (control && control->GetKind() == kind && nth-- == 0) return control;
    }
    return nullptr;
}

GuiScreenPoint GuiDriver::CentreOf(const CDXControl& control) {
    const GuiScreenPoint at = control.GetScreenPosition(false);
    return {at.x + control.GetWidth() / 2, at.y + control.GetHeight() / 2};
}

// Either Shift or Ctrl key is reported as the left one, since one flag serves both sides.
uint16_t GuiDriver::Modifiers() const {
    return static_cast<uint16_t>((m_shiftHeld ? KMOD_LSHIFT : 0) | (m_ctrlHeld ? KMOD_LCTRL : 0));
}

void GuiDriver::PushMotion() {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    // Carries the held button, so that a motion between Press and Release reads as a drag.
    event.motion.state = m_leftHeld ? SDL_BUTTON_LMASK : 0;
    event.motion.x = m_mouse.x;
    event.motion.y = m_mouse.y;
    SDL_PushEvent(&event);
}

void GuiDriver::PushButton(bool down) {
    SDL_Event event{};
    event.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = m_mouse.x;
    event.button.y = m_mouse.y;
    SDL_PushEvent(&event);
}

void GuiDriver::MoveTo(int32_t x, int32_t y) {
    // Stored before the event is built, since PushMotion and later PushButton take their
    // coordinates from here.
    m_mouse = {x, y};
    PushMotion();
    Frame();
}

void GuiDriver::MoveTo(const CDXControl& control, int32_t dx, int32_t dy) {
    const GuiScreenPoint at = control.GetScreenPosition(false);
    MoveTo(at.x + dx, at.y + dy);
}

void GuiDriver::Press() {
    m_leftHeld = true;
    PushButton(true);
    Frame();
}

void GuiDriver::Release() {
    m_leftHeld = false;
    PushButton(false);
    Frame();
}

void GuiDriver::Click(const CDXControl& control) {
    const GuiScreenPoint centre = CentreOf(control);
    ClickAt(centre.x, centre.y);
}

void GuiDriver::ClickAt(int32_t x, int32_t y) {
    MoveTo(x, y);
    Press();
    Release();
}

void GuiDriver::Drag(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int steps) {
    MoveTo(fromX, fromY);
    Press();
    for (int step = 1; step <= steps; ++step) {
        // Multiplying before dividing makes the last step land exactly on the end: 0 to 100 in 5
        // steps gives 20, 40, 60, 80, 100. With steps of 0 the loop is skipped, so nothing is
        // divided by zero.
        MoveTo(fromX + (toX - fromX) * step / steps, fromY + (toY - fromY) * step / steps);
    }
    Release();
}

void GuiDriver::PushKey(SDL_Scancode key, bool down) {
    // Updated before Modifiers is called, so a Shift press already carries Shift and its release
    // no longer does.
    if (key == SDL_SCANCODE_LSHIFT || key == SDL_SCANCODE_RSHIFT) m_shiftHeld = down;
    if (key == SDL_SCANCODE_LCTRL || key == SDL_SCANCODE_RCTRL) m_ctrlHeld = down;
    SDL_Event event{};
    event.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = key;
    event.key.keysym.mod = Modifiers();
    SDL_PushEvent(&event);
    Frame();
}

void GuiDriver::KeyDown(SDL_Scancode key) { PushKey(key, true); }

void GuiDriver::KeyUp(SDL_Scancode key) { PushKey(key, false); }

void GuiDriver::Tap(SDL_Scancode key) {
    KeyDown(key);
    KeyUp(key);
}

void GuiDriver::Type(std::u16string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        // One event per UTF-16 unit. The zeroed event and the size less one below keep the text
        // terminated.
        SDL_Event event{};
        event.text.type = SDL_TEXTINPUT;
        const std::string unit = os::Utf16ToUtf8(text.substr(i, 1));
        std::strncpy(event.text.text, unit.c_str(), sizeof(event.text.text) - 1);
        SDL_PushEvent(&event);
    }
    Frame();
}

void GuiDriver::TypeInto(std::u16string_view window, std::u16string_view label, std::u16string_view text) {
    CDXControl* field = Field(window, label);
    // A missing field is passed over silently, so a test must check the outcome itself.
    if (!field) return;
    Click(*field);
    KeyDown(SDL_SCANCODE_LCTRL);
    Tap(SDL_SCANCODE_A);
    // Ctrl is let go before the text, or the typing and Enter would arrive with it held.
    KeyUp(SDL_SCANCODE_LCTRL);
    Type(text);
    Tap(SDL_SCANCODE_RETURN);
}

}  // namespace testsupport
