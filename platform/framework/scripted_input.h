#pragma once
// Plays the input script the "inputscript" option names: its events go into SDL's queue at
// their frames, ahead of the window system's own.
#include <string>

namespace framework::detail {

// Reads the script into the framework's state; a file that cannot be read or a fault in it
// is written to the log, and the run goes on without scripted input.
void LoadInputScript(const std::string& path);

// Pushes every event due by the frames shown so far.
void PushDueScriptedEvents();

}  // namespace framework::detail
