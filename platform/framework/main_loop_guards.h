#pragma once
// What a main loop checks before it runs, and the exit code it leaves.
#include "platform/os/result_code.h"

namespace framework {

int GetExitCode();
void SetExitCode(int exitCode);

// True while a device handler (created, reset, lost, destroyed) runs.
bool IsInsideDeviceCallback();
bool IsInsideMainLoop();
void SetInsideMainLoop(bool inside);

// Init was called.
bool IsInitialised();
// A window was created (it may have been closed since).
bool HasWindow();
bool HasDevice();
// CreateDevice was called, whatever came of it.
bool WasDeviceCreationAttempted();

// A windowed device on adapter 0, the size of the window, without acceptance or settings
// handlers; makes the window first when there is none.
os::Result CreateDefaultDevice();

}  // namespace framework
