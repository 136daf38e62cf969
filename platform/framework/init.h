#pragma once
// Bringing the framework up and down.
#include "platform/os/result_code.h"

namespace framework {

// Keeps the command line (argv[0] is the program) for Init to parse; call it first.
void SetCommandLine(int argc, const char* const* argv);

// parseCommandLine: read the options of the command line. handleDefaultHotkeys: Escape
// closes the window. showMsgBoxOnError: the framework's own failures show a box.
// handleAltEnter: Alt+Enter toggles full screen. The option "noerrormsgboxes" sends every
// box to standard error and turns the framework's boxes off.
os::Result Init(bool parseCommandLine = true, bool handleDefaultHotkeys = true, bool showMsgBoxOnError = true,
                bool handleAltEnter = true);

// Lets the device go (lost, then destroyed handlers), closes the window and the video
// system, and forgets every setting and handler; returns the exit code it had.
int Shutdown();

}  // namespace framework
