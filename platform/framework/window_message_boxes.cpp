/*
 * Turns the os layer's message and question boxes into SDL boxes owned by the main window. Routing
 * installs two functions as sinks and records this in the shared framework state, which unrouting
 * reads to decide whether there is anything to undo. Both functions look up the window in that
 * state at each call, so boxes follow its present condition and appear without an owner when there
 * is no window.
 */
#include "platform/framework/window_message_boxes.h"

#include <cstdio>
#include <string>

#include "platform/framework/state.h"
#include "platform/framework/video.h"
#include "platform/os/message_box.h"
#include "platform/os/question_box.h"
#include "platform/os/text.h"

namespace framework::detail {

namespace {

uint32_t SdlFlags(os::MessageBoxIcon icon) {
    switch (icon) {
        case os::MessageBoxIcon::Error: return SDL_MESSAGEBOX_ERROR;
        case os::MessageBoxIcon::Warning: return SDL_MESSAGEBOX_WARNING;
        case os::MessageBoxIcon::Information: break;
    }
    return SDL_MESSAGEBOX_INFORMATION;
}

void ShowOverWindow(std::u16string_view caption, std::u16string_view text, os::MessageBoxIcon icon) {
    // SDL takes null-terminated UTF-8, so the converted copies are held in named strings that
    // outlive the call and serve the fallback below too.
    const std::string caption8 = os::Utf16ToUtf8(caption);
    const std::string text8 = os::Utf16ToUtf8(text);
    const State& state = GetState();
    // The closed flag overrides the pointer, so a closed window is not passed as the parent.
    SDL_Window* owner = state.windowClosed ? nullptr : state.window;
    if (SDL_ShowSimpleMessageBox(SdlFlags(icon), caption8.c_str(), text8.c_str(), owner) == 0) return;
    // The desktop could not show it; the text must not be lost.
    std::fprintf(stderr, "%s\n%s\n", caption8.c_str(), text8.c_str());
    std::fflush(stderr);
}

bool AskOverWindow(std::u16string_view caption, std::u16string_view text) {
    const std::string caption8 = os::Utf16ToUtf8(caption);
    const std::string text8 = os::Utf16ToUtf8(text);
    const State& state = GetState();
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
    };
    const SDL_MessageBoxData box = {SDL_MESSAGEBOX_WARNING, state.windowClosed ? nullptr : state.window,
                                    caption8.c_str(), text8.c_str(), SDL_arraysize(buttons), buttons, nullptr};
    int pressed = 0;
    // Only a box that was shown and answered with button id 1 gives true. A failed call, the No
    // button, or a box closed without a button, for which SDL reports -1, all count as no.
    return SDL_ShowMessageBox(&box, &pressed) == 0 && pressed == 1;
}

}  // namespace

void RouteMessageBoxesToWindow() {
    State& state = GetState();
    if (state.options.noErrorMsgBoxes || !IsDesktopVideo()) return;
    os::SetMessageBoxSink(ShowOverWindow);
    os::SetQuestionBoxSink(AskOverWindow);
    state.messageBoxesRouted = true;
}

void UnrouteMessageBoxes() {
    State& state = GetState();
    // Without this guard, the empty sinks below would also replace sinks that were set elsewhere
    // while routing had been declined.
    if (!state.messageBoxesRouted) return;
    os::SetMessageBoxSink({});
    os::SetQuestionBoxSink({});
    state.messageBoxesRouted = false;
}

}  // namespace framework::detail
