#pragma once
// Puts every global of the engine (basics/, basics/data/, engine/) back to its value at
// start, for a clean start and for tests between cases. Pointers become null without deleting
// what they point to: that belongs to whoever made it. Tables held by value (the shared
// and post-processing effects) are emptied with what they hold.
void ResetEngineGlobals();
