/*
 * Passes the game's clock calls to the timer in the shared state, which the render step advances.
 * The absolute time bypasses that timer and reads the monotonic clock directly.
 */
#include "platform/framework/timing.h"

#include "platform/framework/state.h"
#include "platform/os/clock.h"

namespace framework {

void SetConstantFrameTime(bool enabled, float secondsPerFrame) {
    detail::State& state = detail::GetState();
    // The option overrides both arguments, so a call with enabled false still leaves the fixed
    // step on.
    if (const std::optional<float> forced = state.options.constantFrameTime) {
        enabled = true;
        secondsPerFrame = *forced;
    }
    state.timer.SetConstantFrameTime(enabled, secondsPerFrame);
}

bool GetConstantFrameTime() { return detail::GetState().timer.IsConstantFrameTime(); }

float GetTimePerFrame() { return detail::GetState().timer.GetTimePerFrame(); }

float GetElapsedTime() { return detail::GetState().timer.GetElapsedTime(); }

double GetTime() { return detail::GetState().timer.GetTime(); }

double GetAbsoluteTime() { return os::MonotonicSeconds(); }

float GetFPS() { return detail::GetState().timer.GetFramesPerSecond(); }

// Both flags are overwritten on each call and calls do not nest: one Pause(false, false) undoes
// any number of earlier pauses.
void Pause(bool pauseTime, bool pauseRendering) {
    detail::State& state = detail::GetState();
    state.timer.SetPaused(pauseTime);
    state.renderingPaused = pauseRendering;
}

bool IsTimePaused() { return detail::GetState().timer.IsPaused(); }

bool IsRenderingPaused() { return detail::GetState().renderingPaused; }

}  // namespace framework
