/*
 * Runs one frame's update and stops whatever it throws from leaving the frame. Both handlers log
 * the crash state and trail through LogCrashStateAndTrail, which the crash signal handler calls
 * too. Only an exception not derived from std::exception also shows the box and asks the window to
 * close.
 */
#include "main/frame_guard.h"

#include <exception>
#include <string>

#include "basics/error_context.h"
#include "basics/logging.h"
#include "flow/base_game.h"
#include "main/support_addresses.h"
#include "platform/framework/message_pump.h"
#include "platform/framework/window.h"
#include "platform/os/message_box.h"
#include "platform/os/text.h"

namespace {

constexpr int kCrashStateCapacity = 1024;

void ShowCrashBox() {
    const std::u16string text =
        u"We are sorry but the Quillmoor has encountered a problem and must close down.  Please let us know about the "
        u"problem by contacting " +
        os::Utf8ToUtf16(kSupportEmailAddress) + u".";
    os::ShowMessageBox(u"Error Encountered", text, os::MessageBoxIcon::Warning);
}

}  // namespace

void LogCrashStateAndTrail() {
    char16_t state[kCrashStateCapacity];
    FormatCrashState(state, kCrashStateCapacity);
    // The state goes in as an argument, so a percent sign in it is not read as a format.
    LogSystemMessageW(u"%s", state);
    LogException();
}

void RunGuardedFrame(const std::function<void()>& update) {
    try {
        update();
    } catch (const std::exception& error) {
        LogSystemMessageW(u"Language Exception: ");
        LogSystemText(error.what());
        LogCrashStateAndTrail();
    } catch (...) {
        LogCrashStateAndTrail();
        ShowCrashBox();
        framework::SendCloseMessage(framework::GetWindow());
    }
}
