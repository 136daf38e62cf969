#pragma once
// The player's start-up, in one fixed order, and its two ways down: the teardown after the
// main loop and the fatal path of a failed start-up.

// The whole run: start-up, main loop, teardown. Returns the framework's exit code.
int RunPlayer(int argc, const char* const* argv);

// Creates the global objects and the base game with its folders, and starts the system log.
bool InitApp();
// Releases what exists and tells the player where the error is described.
void FatalShutdown();
