#pragma once
// The logs that the folder they belong in refused (read-only, full, gone): from the first refusal
// on, each is written under the same name in the user's state folder, in a folder named after the
// project played ($XDG_STATE_HOME/NAME, else ~/.local/state/NAME), and standard error says once for
// each refusing folder where they went. A log the state folder refuses too is told lost, once for
// each file however its path is spelt.
#include <string>
#include <string_view>

#include "basics/logging.h"

// Whether the log at the path was refused since the log folder was last set.
bool IsLogMoved(const std::u16string& path);
// The text into the state folder's copy of a refused log; the first write there this run starts
// the copy afresh. False when the state folder refuses it too.
bool WriteRefusedLog(const std::u16string& path, std::string_view text, LogWrite how);
// The state folder's own folder: the project's name, so that games played from refusing folders
// keep their logs apart ("zovk" until the start-up names the project).
void SetRefusedLogsFolderName(const std::u16string& name);
// A new log folder is tried afresh.
void ForgetMovedLogs();
