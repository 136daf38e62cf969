/*
 * Runs the player's loop: waiting messages are taken first, and a turn without one goes to
 * RunIdleTurn, which updates and renders when a frame is due and otherwise waits. The framework's
 * inside-loop flag refuses a nested call. Failures before the loop pass through FailLoop, which
 * also sees to the exit code.
 */
#include "main/main_loop.h"

#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "main/frame_guard.h"
#include "main/frame_limiter.h"
#include "platform/framework/main_loop_guards.h"
#include "platform/framework/message_pump.h"
#include "platform/framework/render_step.h"
#include "platform/framework/timing.h"
#include "platform/os/result_code.h"
#include "platform/os/timing.h"

namespace {

// RunPlayer ignores MainLoop's return value, so a failure reaches the process through the exit
// code. Codes other than 0 and 11 are kept.
int FailLoop(int result) {
    const int exitCode = framework::GetExitCode();
    if (exitCode == 0 || exitCode == 11) framework::SetExitCode(1);
    return result;
}

// The framework must own a window and a device; a default device is made once when none exists.
bool ReadyToLoop(int* failure) {
    if (!framework::HasDevice()) {
        // An earlier attempt that left no device is not repeated.
        if (framework::WasDeviceCreationAttempted()) {
            *failure = FailLoop(os::E_FAIL);
            return false;
        }
        const os::Result result = framework::CreateDefaultDevice();
        if (os::Failed(result)) {
            *failure = FailLoop(result);
            return false;
        }
    }
    if (!framework::IsInitialised() || !framework::HasWindow() || !framework::HasDevice()) {
        *failure = FailLoop(os::E_FAIL);
        return false;
    }
    return true;
}

void RunIdleTurn(int64_t frequency, int64_t* lastFrame) {
    const int64_t now = os::QueryPerformanceCounter();
    const int64_t ticksPerFrame = TicksPerFrame(framework::GetTimePerFrame(), frequency);
    if (IsFrameDue(framework::GetConstantFrameTime(), now, *lastFrame, ticksPerFrame)) {
        *lastFrame = now;
        RunGuardedFrame([] {
            if (g_pBaseGame) g_pBaseGame->Update();
        });
        framework::Render3DEnvironment();
        return;
    }
    const int64_t left = MillisecondsLeft(now, *lastFrame, ticksPerFrame, frequency);
    // Sleeps only when more than kSpinMilliseconds remain; otherwise it returns at once and the
    // loop polls again, since a sleep can overrun the due time.
    if (left > kSpinMilliseconds) os::Sleep(static_cast<uint32_t>(left));
}

}  // namespace

int MainLoop() {
    if (framework::IsInsideDeviceCallback() || framework::IsInsideMainLoop()) return FailLoop(os::E_FAIL);
    framework::SetInsideMainLoop(true);
    int failure = 0;
    if (!ReadyToLoop(&failure)) return failure;

    const int64_t frequency = os::QueryPerformanceFrequency();
    int64_t lastFrame = 0;
    framework::Message message;
    framework::PeekMessage(&message, framework::PeekMode::NoRemove);
    // The peek leaves its message queued. Zeroing the copy lets the loop start even if that was
    // WM_QUIT, which the removing peek then fetches.
    message.message = 0;
    while (message.message != framework::WM_QUIT) {
        if (framework::PeekMessage(&message, framework::PeekMode::Remove)) {
            if (message.message != framework::WM_QUIT) framework::DispatchMessage(message);
        } else {
            RunIdleTurn(frequency, &lastFrame);
        }
    }
    if (g_pBaseGame) g_pBaseGame->Shutdown();
    framework::SetInsideMainLoop(false);
    return 0;
}
