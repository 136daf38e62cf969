#pragma once
// The frame clock as the game reads it.
namespace framework {

// While enabled every frame lasts secondsPerFrame. The option "constantframetime" holds
// it on at its own value whatever is asked here.
void SetConstantFrameTime(bool enabled, float secondsPerFrame = 0.0333f);
bool GetConstantFrameTime();
float GetTimePerFrame();

// Of the frame being moved and rendered.
float GetElapsedTime();
// Application time: the sum of the frames' elapsed times, in seconds.
double GetTime();
// Seconds on a monotonic clock, never paused.
double GetAbsoluteTime();
float GetFPS();

// pauseTime freezes the application time (frames then last nothing); pauseRendering
// makes the render step skip its frames.
void Pause(bool pauseTime, bool pauseRendering);
bool IsTimePaused();
bool IsRenderingPaused();

}  // namespace framework
