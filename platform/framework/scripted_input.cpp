/*
 * Turns a script file into SDL events and screenshots, timed by the count of frames presented.
 * Loading fills the event list in the shared state, and the push step walks it with an index that
 * moves past each event once. Names of due screenshots wait in the state until the render step has
 * them saved.
 */
#include "platform/framework/scripted_input.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "platform/framework/framework_log.h"
#include "platform/framework/input_script.h"
#include "platform/framework/screenshot.h"
#include "platform/framework/state.h"

namespace framework::detail {

namespace {

// One byte past the bound, so that a longer file is refused rather than cut.
std::optional<std::string> ReadBounded(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string text(kInputScriptMaxBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the end-of-file and fail bits but not bad, so it counts
    // as read, and gcount gives its length.
    if (file.bad()) return std::nullopt;
    text.resize(static_cast<size_t>(file.gcount()));
    return text;
}

void LogFault(const std::string& path, const std::string& fault) {
    LogMessage(("Error: Input script \"" + path + "\": " + fault + "\n").c_str());
}

// Only a button event carries a button: the others leave the mask as it was.
uint32_t HeldAfter(uint32_t held, const ScriptedEvent& event) {
    if (event.kind == ScriptedEventKind::MouseDown) return held | SDL_BUTTON(event.button);
    if (event.kind == ScriptedEventKind::MouseUp) return held & ~SDL_BUTTON(event.button);
    return held;
}

}  // namespace

void LoadInputScript(const std::string& path) {
    ScriptedInput& scripted = GetState().scriptedInput;
    // Cleared before reading, so that a failed load leaves no events of an earlier script.
    scripted = ScriptedInput{};
    const std::optional<std::string> text = ReadBounded(path);
    if (!text) return LogFault(path, "the file cannot be read");
    InputScript script = ReadInputScript(*text);
    if (!script.error.empty()) return LogFault(path, script.error);
    scripted.events = std::move(script.events);
}

void PushDueScriptedEvents() {
    State& state = GetState();
    ScriptedInput& scripted = state.scriptedInput;
    const uint32_t windowId = state.window != nullptr ? SDL_GetWindowID(state.window) : 0;
    // With 3 frames rendered, events for frames 2 and 3 are both due. The walk stops at the first
    // later event, so the list has to be in frame order.
    while (scripted.next < scripted.events.size() && scripted.events[scripted.next].frame <= state.framesRendered) {
        const ScriptedEvent& due = scripted.events[scripted.next++];
        if (due.kind == ScriptedEventKind::Screenshot) {
            scripted.dueScreenshots.push_back(due.fileName);
            continue;
        }
        // The conversion gets the button mask from before this event; the next line updates it.
        SDL_Event event = ToSdlEvent(due, windowId, scripted.heldButtons);
        scripted.heldButtons = HeldAfter(scripted.heldButtons, due);
        if (SDL_PushEvent(&event) < 0) LogMessage("Error: A scripted input event could not be queued.\n");
    }
}

void SaveDueScreenshots(gfx::Device& device) {
    std::vector<std::string>& due = GetState().scriptedInput.dueScreenshots;
    for (const std::string& name : due) {
        if (!SaveScreenshot(device, name)) {
            LogMessage(("Error: The screenshot \"" + name + "\" could not be saved.\n").c_str());
        }
    }
    // Cleared after failures too, so a failed save is logged once and not retried.
    due.clear();
}

}  // namespace framework::detail
