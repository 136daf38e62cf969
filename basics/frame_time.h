#pragma once

// Seconds of game time in this frame: the base game's elapsed time with slow motion applied
// (not real time). The base game sets where it comes from; without it, the framework's
// elapsed time.
using FrameTimeSource = float (*)();
void SetFrameTimeSource(FrameTimeSource source);
float GetFrameTime();
