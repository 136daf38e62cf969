#pragma once
// Plays the input script the "inputscript" option names: its events go into SDL's queue at
// their frames, ahead of the window system's own.
#include <string>

namespace gfx {
class Device;
}

namespace framework::detail {

// Reads the script into the framework's state; a file that cannot be read or a fault in it
// is written to the log, and the run goes on without scripted input.
void LoadInputScript(const std::string& path);

// Pushes every event due by the frames shown so far; a due screenshot waits for the frame.
void PushDueScriptedEvents();

// Saves the frame about to be presented under each due screenshot's name; a failure is logged.
void SaveDueScreenshots(gfx::Device& device);

}  // namespace framework::detail
