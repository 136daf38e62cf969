/*
 * Stores the command line in the shared state, turns it into options and settings, and later takes
 * the framework down again. Init parses what SetCommandLine stored, applies some options at once
 * and leaves the rest in the state for other code to read. Shutdown goes from the dependent to the
 * basic: device, graphics, window, then the video system.
 */
#include "platform/framework/init.h"

#include "platform/framework/device_lifecycle.h"
#include "platform/framework/scripted_input.h"
#include "platform/framework/state.h"
#include "platform/framework/timing.h"
#include "platform/framework/video.h"
#include "platform/framework/window_message_boxes.h"
#include "platform/os/message_box.h"

namespace framework {

void SetCommandLine(int argc, const char* const* argv) {
    std::vector<std::string>& arguments = detail::GetState().arguments;
    arguments.clear();
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
}

os::Result Init(bool parseCommandLine, bool handleDefaultHotkeys, bool showMsgBoxOnError, bool handleAltEnter) {
    detail::State& state = detail::GetState();
    state.initCalled = true;
    if (parseCommandLine) state.options = ParseOptions(state.arguments);
    state.handleDefaultHotkeys = handleDefaultHotkeys;
    state.handleAltEnter = handleAltEnter;
    // The command line wins over the caller: with showMsgBoxOnError true and noerrormsgboxes
    // given, the result is false.
    state.showMsgBoxOnError = showMsgBoxOnError && !state.options.noErrorMsgBoxes;
    if (state.options.noErrorMsgBoxes) os::SetMessageBoxSink({});
    if (state.options.constantFrameTime) SetConstantFrameTime(true, *state.options.constantFrameTime);
    if (state.options.inputScript) detail::LoadInputScript(*state.options.inputScript);
    return os::S_OK;
}

std::optional<uint32_t> GetRandomSeedOption() { return detail::GetState().options.randomSeed; }

bool IsInputScripted() { return detail::GetState().options.inputScript.has_value(); }

int Shutdown() {
    detail::State& state = detail::GetState();
    detail::ReleaseDevice();
    state.graphics.reset();
    detail::UnrouteMessageBoxes();
    if (state.window != nullptr) SDL_DestroyWindow(state.window);
    detail::StopVideo();
    // Read before ResetState, which clears the state that holds it.
    const int exitCode = state.exitCode;
    detail::ResetState();
    return exitCode;
}

}  // namespace framework
