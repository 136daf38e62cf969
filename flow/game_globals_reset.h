#pragma once
// Puts every global of the game (game, flow) and of the engine under it back to its value
// at start. Pointers become null without deleting what they point to: that belongs to
// whoever made it.
void ResetGameGlobals();
