/*
 * Turns pending SDL events into queued window messages and carries out what a dispatched message
 * calls for. PeekMessage has TakeEvents refill the queue in the shared state, then hands out its
 * front. DispatchMessage notes key and cursor state, runs the input handlers and the message
 * procedure, and ends in HandleMessage. Closing uses the same path: WM_CLOSE reaches
 * CloseMainWindow, which hides the window and has PostQuit queue WM_QUIT.
 */
#include "platform/framework/message_pump.h"

#include <vector>

#include "platform/framework/device_lifecycle.h"
#include "platform/framework/event_translation.h"
#include "platform/framework/state.h"
#include "platform/framework/scripted_input.h"
#include "platform/framework/timing.h"
#include "platform/framework/virtual_keys.h"
#include "platform/framework/window.h"

namespace framework {

namespace {

void TakeEvents() {
    detail::State& state = detail::GetState();
    // Without video there are no events to poll, but PeekMessage still delivers what is already
    // queued, such as a WM_QUIT from PostQuit.
    if (!state.videoStarted) return;
    const uint32_t windowId = state.window != nullptr ? SDL_GetWindowID(state.window) : 0;
    detail::EventTranslator translator(detail::HandleOf(state.window), windowId, state.mouseButtons);
    std::vector<Message> messages;
    // Comes before the polling loop so that scripted events due now are picked up by this same
    // call, mixed in with real input.
    detail::PushDueScriptedEvents();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) translator.Translate(event, messages);
    // Appended at the back, behind messages that were queued earlier and not yet removed.
    state.queue.insert(state.queue.end(), messages.begin(), messages.end());
}

bool IsKeyMessage(uint32_t message) {
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_KEYUP || message == WM_SYSKEYUP;
}

// The range runs from 0x0201 to 0x020D and so takes in the wheel (0x020A) as well as the buttons.
// WM_MOUSEMOVE (0x0200) lies just below it and counts only on request.
bool IsMouseMessage(uint32_t message, bool includeMoves) {
    return (message >= WM_LBUTTONDOWN && message <= WM_XBUTTONDBLCLK) || (message == WM_MOUSEMOVE && includeMoves);
}

// What GetKeyState and the cursor position answer while the message is handled.
void NoteKeysAndCursor(const Message& message) {
    detail::State& state = detail::GetState();
    const bool keyDown = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
    // The key code indexes keysHeld, so larger values are left out.
    if ((keyDown || message.message == WM_KEYUP || message.message == WM_SYSKEYUP) && message.wparam < 256) {
        state.keysHeld[message.wparam] = keyDown;
    }
    if (message.message == WM_MOUSEMOVE || (message.message >= WM_LBUTTONDOWN && message.message <= WM_XBUTTONDBLCLK)) {
        state.cursor = {XFromLParam(message.lparam), YFromLParam(message.lparam)};
    }
}

void CallInputHandlers(const Message& message) {
    const detail::Callbacks& callbacks = detail::GetState().callbacks;
    if (IsKeyMessage(message.message) && callbacks.keyboard) {
        const bool down = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
        callbacks.keyboard(static_cast<uint32_t>(message.wparam), down, (message.lparam & kKeyAltDown) != 0);
    }
    if (IsMouseMessage(message.message, callbacks.mouseIncludesMoves) && callbacks.mouse) {
        // The low word holds the MK_ flags, the high word the wheel delta or side button. A wheel
        // message with wparam 0x00780001 means the left button is held and the wheel moved by 120;
        // other mouse messages report a wheel of 0.
        const uintptr_t held = message.wparam;
        const int wheel = message.message == WM_MOUSEWHEEL ? WheelDeltaFromWParam(held) : 0;
        callbacks.mouse((held & MK_LBUTTON) != 0, (held & MK_RBUTTON) != 0, (held & MK_MBUTTON) != 0,
                        (held & MK_XBUTTON1) != 0, (held & MK_XBUTTON2) != 0, wheel, XFromLParam(message.lparam),
                        YFromLParam(message.lparam));
    }
}

void HandleHotKey(const Message& message) {
    const detail::State& state = detail::GetState();
    if (!state.handleDefaultHotkeys) return;
    if (message.wparam == VK_ESCAPE) SendCloseMessage(message.window);
    // Flips only the pause of time and passes the rendering pause back as it stands.
    if (message.wparam == VK_PAUSE) Pause(!IsTimePaused(), IsRenderingPaused());
}

// The window's size now, not the message's: a size message may be overtaken by the next.
void HandleResize(const Message& message) {
    const detail::State& state = detail::GetState();
    // A minimised window has no useful size to draw at, without a device there is nothing to
    // reset, and in full screen the back buffer does not follow the window.
    if (message.wparam == SIZE_MINIMIZED || state.device == nullptr || state.fullScreen) return;
    const WindowSize client = GetClientSize();
    if (client.width <= 0 || client.height <= 0) return;
    const uint32_t width = static_cast<uint32_t>(client.width);
    const uint32_t height = static_cast<uint32_t>(client.height);
    gfx::PresentParameters parameters = state.settings.presentParameters;
    // A size message that brings no change, for example after a restore to the same size, must not
    // cost a device reset.
    if (width == parameters.backBufferWidth && height == parameters.backBufferHeight) return;
    parameters.backBufferWidth = width;
    parameters.backBufferHeight = height;
    detail::ResetDeviceOrClose(parameters);
}

// The window stays alive (hidden) until shutdown, so that the device keeps its surface.
void CloseMainWindow() {
    detail::State& state = detail::GetState();
    // The windowClosed test makes a second WM_CLOSE harmless: it queues no second WM_QUIT.
    if (state.window == nullptr || state.windowClosed) return;
    SDL_HideWindow(state.window);
    state.windowClosed = true;
    PostQuit(0);
}

void HandleMessage(const Message& message) {
    const detail::State& state = detail::GetState();
    switch (message.message) {
        case WM_KEYDOWN: HandleHotKey(message); break;
        case WM_SYSKEYDOWN:
            // kKeyWasDown is set on the repeats of a held key. Without this test, holding
            // Alt+Enter would keep switching between window and full screen.
            if (state.handleAltEnter && message.wparam == VK_RETURN && (message.lparam & kKeyWasDown) == 0) {
                ToggleFullScreen();
            }
            break;
        case WM_SIZE: HandleResize(message); break;
        case WM_CLOSE: CloseMainWindow(); break;
        default: break;
    }
}

}  // namespace

bool PeekMessage(Message* message, PeekMode mode) {
    TakeEvents();
    std::deque<Message>& queue = detail::GetState().queue;
    if (queue.empty()) return false;
    *message = queue.front();
    if (mode == PeekMode::Remove) queue.pop_front();
    return true;
}

intptr_t DispatchMessage(const Message& message) {
    if (message.message == WM_QUIT) return 0;
    // Done before any handler runs, so that handlers asking for key or cursor state see this
    // message already counted.
    NoteKeysAndCursor(message);
    CallInputHandlers(message);
    intptr_t result = 0;
    if (const MsgProcCallback& msgProc = detail::GetState().callbacks.msgProc) {
        bool noFurtherProcessing = false;
        result = msgProc(message.window, message.message, message.wparam, message.lparam, &noFurtherProcessing);
        // Skips only the framework's own handling; the key state and the input handlers have
        // already been served. A message procedure can refuse WM_CLOSE this way and keep the
        // window open.
        if (noFurtherProcessing) return result;
    }
    HandleMessage(message);
    return result;
}

void SendCloseMessage(WindowHandle window) {
    // Null is refused on its own, since it could otherwise equal GetWindow() while there is no
    // window.
    if (window == nullptr || window != GetWindow()) return;
    // Goes round the queue, so the close is handled before this returns. After Escape it runs
    // nested inside the dispatch of the key message.
    DispatchMessage(Message{window, WM_CLOSE, 0, 0});
}

void PostQuit(int exitCode) {
    detail::GetState().queue.push_back(Message{nullptr, WM_QUIT, static_cast<uintptr_t>(exitCode), 0});
}

}  // namespace framework
