#pragma once
// Pumps the window messages and runs a guarded game update and a rendered frame whenever one
// is due; after the quit message shuts the base game down. 0 after the quit message; a failure
// code when the framework is not ready to run a loop.
int MainLoop();
