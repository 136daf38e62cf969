#pragma once
// Existence test for the game's assets that reports a missing one into both logs.

// True when the file opens for reading. Otherwise, unless quiet, logs "File not found (<path>)."
// to the system log and, while the error log exists, to the error log.
bool FileExists(const char16_t* path, bool quiet);
