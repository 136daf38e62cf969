#pragma once
// The guard around each frame's game update.
#include <functional>

// A standard exception is logged with the crash state and the error-context trail and the
// game goes on; any other exception is logged the same way, shows the crash box and closes
// the main window, so the loop ends at the following quit message.
void RunGuardedFrame(const std::function<void()>& update);

// Logs the crash state ("A:%d, B:%d\n") and the trail of the last context.
void LogCrashStateAndTrail();
