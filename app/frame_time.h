#pragma once

// Seconds of game time in this frame: the base game's elapsed time with slow
// motion applied (not real time). Defined with the base game.
float GetFrameTime();
