#pragma once
// SDL events as the window messages a Windows program would have received for them.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/framework/messages.h"

namespace framework::detail {

class EventTranslator {
public:
    // window: the main window, which every message is addressed to; windowId: its SDL id
    // (window events of other windows are dropped); buttons: the MK_ flags of the mouse
    // buttons held, kept from one translation to the next.
    EventTranslator(WindowHandle window, uint32_t windowId, uintptr_t& buttons)
        : m_window(window), m_windowId(windowId), m_buttons(buttons) {}

    // Appends the event's messages (none for events without a counterpart).
    void Translate(const SDL_Event& event, std::vector<Message>& out);

private:
    void Key(const SDL_KeyboardEvent& key, std::vector<Message>& out) const;
    void Text(const SDL_TextInputEvent& text, std::vector<Message>& out) const;
    void Button(const SDL_MouseButtonEvent& button, std::vector<Message>& out);
    void Wheel(const SDL_MouseWheelEvent& wheel, std::vector<Message>& out) const;
    void Window(const SDL_WindowEvent& window, std::vector<Message>& out) const;
    Message Make(uint32_t message, uintptr_t wparam, intptr_t lparam) const;

    WindowHandle m_window;
    uint32_t m_windowId;
    uintptr_t& m_buttons;
};

// The virtual-key code of a key by its position; 0 for keys without one.
uint32_t VirtualKeyOf(SDL_Scancode scancode);

}  // namespace framework::detail
