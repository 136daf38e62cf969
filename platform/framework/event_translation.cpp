/*
 * Translates SDL events into Windows-style window messages, which are appended to the caller's
 * list in the order they should be handled. Translate picks a method by event type, and one event
 * may give no message, one or several. Typed text comes from SDL's text events, while key presses
 * add only the control characters that those events leave out. Button keeps the set of held mouse
 * buttons up to date, and Wheel reads it for its own messages.
 */
#include "platform/framework/event_translation.h"

#include <string>

#include "platform/framework/virtual_keys.h"
#include "platform/os/text.h"

namespace framework::detail {

namespace {

// Reads the modifiers as they are at the time of translation; either the left or the right key of
// a pair sets the flag.
uintptr_t HeldKeys() {
    const SDL_Keymod mod = SDL_GetModState();
    uintptr_t flags = 0;
    if ((mod & KMOD_SHIFT) != 0) flags |= MK_SHIFT;
    if ((mod & KMOD_CTRL) != 0) flags |= MK_CONTROL;
    return flags;
}

// A table is needed because the two orders differ: SDL numbers middle 2 and right 3, while
// MK_RBUTTON is 0x02 and MK_MBUTTON is 0x10. The result 0 stands for a button with no flag.
uintptr_t ButtonFlag(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MK_LBUTTON;
        case SDL_BUTTON_MIDDLE: return MK_MBUTTON;
        case SDL_BUTTON_RIGHT: return MK_RBUTTON;
        case SDL_BUTTON_X1: return MK_XBUTTON1;
        case SDL_BUTTON_X2: return MK_XBUTTON2;
        default: return 0;
    }
}

// SDL_BUTTON(n) is the bit 1 << (n - 1). A state of 5 therefore means buttons 1 and 3, left and
// right, and gives MK_LBUTTON | MK_RBUTTON = 3.
uintptr_t ButtonFlags(uint32_t sdlState) {
    uintptr_t flags = 0;
    for (uint8_t button = SDL_BUTTON_LEFT; button <= SDL_BUTTON_X2; ++button) {
        if ((sdlState & SDL_BUTTON(button)) != 0) flags |= ButtonFlag(button);
    }
    return flags;
}

// The first of the button's three messages: down, then up, then double click.
uint32_t FirstButtonMessage(uintptr_t flag) {
    switch (flag) {
        case MK_LBUTTON: return WM_LBUTTONDOWN;
        case MK_RBUTTON: return WM_RBUTTONDOWN;
        case MK_MBUTTON: return WM_MBUTTONDOWN;
        // Both extra buttons share one set of messages; the high word of wparam tells them apart.
        default: return WM_XBUTTONDOWN;
    }
}

// The characters Windows makes from key presses that type no text.
char16_t CharacterOfKey(uint32_t key, SDL_Keymod mod) {
    if ((mod & KMOD_ALT) != 0) return 0;
    // These codes equal their control characters, for example 13 for Return, and are tested before
    // Ctrl so that they give the same character with it held.
    switch (key) {
        case VK_BACK:
        case VK_TAB:
        case VK_RETURN:
        case VK_ESCAPE: return static_cast<char16_t>(key);
        default: break;
    }
    // Ctrl with a letter gives its place in the alphabet: Ctrl+C is 'C' - 'A' + 1 = 3.
    if ((mod & KMOD_CTRL) != 0 && key >= 'A' && key <= 'Z') return static_cast<char16_t>(key - 'A' + 1);
    return 0;
}

}  // namespace

void EventTranslator::Translate(const SDL_Event& event, std::vector<Message>& out) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: Key(event.key, out); break;
        case SDL_TEXTINPUT: Text(event.text, out); break;
        case SDL_MOUSEMOTION:
            out.push_back(Make(WM_MOUSEMOVE, ButtonFlags(event.motion.state) | HeldKeys(),
                               MakeLParam(event.motion.x, event.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: Button(event.button, out); break;
        case SDL_MOUSEWHEEL: Wheel(event.wheel, out); break;
        case SDL_WINDOWEVENT: Window(event.window, out); break;
        case SDL_QUIT:
            // An interrupt or a session ending: close as the user would.
            out.push_back(Make(WM_CLOSE, 0, 0));
            break;
        default: break;
    }
}

void EventTranslator::Key(const SDL_KeyboardEvent& key, std::vector<Message>& out) const {
    const uint32_t virtualKey = VirtualKeyOf(key.keysym.scancode);
    // Keys without a virtual-key code produce no message at all.
    if (virtualKey == 0) return;
    const bool down = key.type == SDL_KEYDOWN;
    const SDL_Keymod mod = static_cast<SDL_Keymod>(key.keysym.mod);
    const bool alt = (mod & KMOD_ALT) != 0;
    // The low bits hold the repeat count, which is 1 because each SDL event, repeats included,
    // becomes its own message.
    intptr_t lparam = 1;
    if (alt) lparam |= kKeyAltDown;
    // A release always counts as having been down before; a press does so only when it is an
    // automatic repeat.
    if (!down || key.repeat != 0) lparam |= kKeyWasDown;
    if (!down) lparam |= kKeyReleased;
    const uint32_t message = alt ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    out.push_back(Make(message, virtualKey, lparam));
    if (!down) return;
    // The character follows its key-down message and shares its lparam, so a held Backspace sends
    // one with every repeat.
    if (const char16_t character = CharacterOfKey(virtualKey, mod)) out.push_back(Make(WM_CHAR, character, lparam));
}

void EventTranslator::Text(const SDL_TextInputEvent& text, std::vector<Message>& out) const {
    // One message goes out per UTF-16 unit, so a character above U+FFFF arrives as two, its
    // surrogates in order.
    for (const char16_t unit : os::Utf8ToUtf16(text.text)) out.push_back(Make(WM_CHAR, unit, 1));
}

void EventTranslator::Button(const SDL_MouseButtonEvent& button, std::vector<Message>& out) {
    const uintptr_t flag = ButtonFlag(button.button);
    if (flag == 0) return;
    const bool down = button.type == SDL_MOUSEBUTTONDOWN;
    // The set is updated before wparam is built, so a down message includes its own button and an
    // up message does not.
    if (down) {
        m_buttons |= flag;
    } else {
        m_buttons &= ~flag;
    }
    // Every second click of a run is a double click, as the window system counts them.
    const bool doubleClick = down && button.clicks >= 2 && button.clicks % 2 == 0;
    // Relies on the three messages being consecutive: for the left button 0x201 is down, 0x202 up
    // and 0x203 double click. Clicks 1, 2, 3 and 4 of a run give down, double, down, double.
    const uint32_t message = FirstButtonMessage(flag) + (doubleClick ? 2 : (down ? 0 : 1));
    uintptr_t wparam = m_buttons | HeldKeys();
    if (flag == MK_XBUTTON1) wparam |= XBUTTON1 << 16;
    if (flag == MK_XBUTTON2) wparam |= XBUTTON2 << 16;
    out.push_back(Make(message, wparam, MakeLParam(button.x, button.y)));
}

void EventTranslator::Wheel(const SDL_MouseWheelEvent& wheel, std::vector<Message>& out) const {
    int notches = wheel.y;
    // SDL reverses the sign under flipped scrolling, and this turns it back.
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
    // Purely horizontal scrolling ends here without a message.
    if (notches == 0) return;
    // The cast keeps the sign within 16 bits: one notch down is -120, stored as 0xFF88. As the
    // value is unsigned, shifting it cannot spread sign bits over the rest of wparam.
    const uint16_t delta = static_cast<uint16_t>(notches * WHEEL_DELTA);
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    out.push_back(Make(WM_MOUSEWHEEL, (uintptr_t{delta} << 16) | m_buttons | HeldKeys(), MakeLParam(x, y)));
}

void EventTranslator::Window(const SDL_WindowEvent& window, std::vector<Message>& out) const {
    // Events of other SDL windows are dropped, so closing one of them does not close this one.
    if (window.windowID != m_windowId) return;
    switch (window.event) {
        case SDL_WINDOWEVENT_CLOSE: out.push_back(Make(WM_CLOSE, 0, 0)); break;
        // SDL sends this event for size changes made by the program as well as by the user, so
        // both reach the WM_SIZE handler.
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            SDL_Window* sdlWindow = SDL_GetWindowFromID(window.windowID);
            // The event does not say whether the window is maximised, so the window is asked; if
            // it can no longer be found, the size counts as restored.
            const bool maximised = sdlWindow != nullptr && (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_MAXIMIZED) != 0;
            out.push_back(
                Make(WM_SIZE, maximised ? SIZE_MAXIMIZED : SIZE_RESTORED, MakeLParam(window.data1, window.data2)));
            break;
        }
        case SDL_WINDOWEVENT_MINIMIZED: out.push_back(Make(WM_SIZE, SIZE_MINIMIZED, 0)); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: out.push_back(Make(WM_ACTIVATE, WA_ACTIVE, 0)); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: out.push_back(Make(WM_ACTIVATE, WA_INACTIVE, 0)); break;
        default: break;
    }
}

Message EventTranslator::Make(uint32_t message, uintptr_t wparam, intptr_t lparam) const {
    return Message{m_window, message, wparam, lparam};
}

// Scancodes name positions on the keyboard, so the result does not depend on the active layout:
// the key where a US keyboard has Q gives 'Q' everywhere. The ranges work because SDL numbers
// these keys consecutively.
uint32_t VirtualKeyOf(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
    // SDL places 0 after 9, both here and on the keypad, so each 0 has its own case in the switch.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) return VK_F1 + (scancode - SDL_SCANCODE_F1);
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
        // Keypad 5 is 4 past keypad 1, which gives VK_NUMPAD0 + 1 + 4, the code of numpad 5.
        return VK_NUMPAD0 + 1 + (scancode - SDL_SCANCODE_KP_1);
    }
    switch (scancode) {
        case SDL_SCANCODE_0: return '0';
        case SDL_SCANCODE_RETURN: return VK_RETURN;
        case SDL_SCANCODE_ESCAPE: return VK_ESCAPE;
        case SDL_SCANCODE_BACKSPACE: return VK_BACK;
        case SDL_SCANCODE_TAB: return VK_TAB;
        case SDL_SCANCODE_SPACE: return VK_SPACE;
        case SDL_SCANCODE_MINUS: return VK_OEM_MINUS;
        case SDL_SCANCODE_EQUALS: return VK_OEM_PLUS;
        case SDL_SCANCODE_LEFTBRACKET: return VK_OEM_4;
        case SDL_SCANCODE_RIGHTBRACKET: return VK_OEM_6;
        case SDL_SCANCODE_BACKSLASH: return VK_OEM_5;
        case SDL_SCANCODE_SEMICOLON: return VK_OEM_1;
        case SDL_SCANCODE_APOSTROPHE: return VK_OEM_7;
        case SDL_SCANCODE_GRAVE: return VK_OEM_3;
        case SDL_SCANCODE_COMMA: return VK_OEM_COMMA;
        case SDL_SCANCODE_PERIOD: return VK_OEM_PERIOD;
        case SDL_SCANCODE_SLASH: return VK_OEM_2;
        case SDL_SCANCODE_CAPSLOCK: return VK_CAPITAL;
        case SDL_SCANCODE_PRINTSCREEN: return VK_SNAPSHOT;
        case SDL_SCANCODE_SCROLLLOCK: return VK_SCROLL;
        case SDL_SCANCODE_PAUSE: return VK_PAUSE;
        case SDL_SCANCODE_INSERT: return VK_INSERT;
        case SDL_SCANCODE_HOME: return VK_HOME;
        case SDL_SCANCODE_PAGEUP: return VK_PRIOR;
        case SDL_SCANCODE_DELETE: return VK_DELETE;
        case SDL_SCANCODE_END: return VK_END;
        case SDL_SCANCODE_PAGEDOWN: return VK_NEXT;
        case SDL_SCANCODE_RIGHT: return VK_RIGHT;
        case SDL_SCANCODE_LEFT: return VK_LEFT;
        case SDL_SCANCODE_DOWN: return VK_DOWN;
        case SDL_SCANCODE_UP: return VK_UP;
        case SDL_SCANCODE_NUMLOCKCLEAR: return VK_NUMLOCK;
        case SDL_SCANCODE_KP_DIVIDE: return VK_DIVIDE;
        case SDL_SCANCODE_KP_MULTIPLY: return VK_MULTIPLY;
        case SDL_SCANCODE_KP_MINUS: return VK_SUBTRACT;
        case SDL_SCANCODE_KP_PLUS: return VK_ADD;
        case SDL_SCANCODE_KP_ENTER: return VK_RETURN;
        case SDL_SCANCODE_KP_0: return VK_NUMPAD0;
        case SDL_SCANCODE_KP_PERIOD: return VK_DECIMAL;
        // Left and right Ctrl, Shift and Alt share one code each, so the messages do not show
        // which side was pressed.
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL: return VK_CONTROL;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT: return VK_SHIFT;
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT: return VK_MENU;
        case SDL_SCANCODE_LGUI: return VK_LWIN;
        case SDL_SCANCODE_RGUI: return VK_RWIN;
        case SDL_SCANCODE_APPLICATION: return VK_APPS;
        default: return 0;
    }
}

}  // namespace framework::detail
