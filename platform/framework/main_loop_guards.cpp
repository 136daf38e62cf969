/*
 * Small accessors that let a main loop query and set parts of the shared framework state without
 * seeing its type. They read the state afresh at each call.
 */
#include "platform/framework/main_loop_guards.h"

#include "platform/framework/device_creation.h"
#include "platform/framework/state.h"

namespace framework {

int GetExitCode() { return detail::GetState().exitCode; }

void SetExitCode(int exitCode) { detail::GetState().exitCode = exitCode; }

bool IsInsideDeviceCallback() { return detail::GetState().insideDeviceCallback; }

bool IsInsideMainLoop() { return detail::GetState().insideMainLoop; }

void SetInsideMainLoop(bool inside) { detail::GetState().insideMainLoop = inside; }

bool IsInitialised() { return detail::GetState().initCalled; }

bool HasWindow() { return detail::GetState().windowCreated; }

bool HasDevice() { return detail::GetState().device != nullptr; }

bool WasDeviceCreationAttempted() { return detail::GetState().deviceCreationAttempted; }

// The zero width and height ask for no size of their own, and the two empty arguments stand for
// the handlers left out.
os::Result CreateDefaultDevice() { return CreateDevice(0, true, 0, 0, {}, {}); }

}  // namespace framework
