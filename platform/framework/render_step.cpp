/*
 * Runs one frame on the shared state: the timer advances, both handlers get the same time values,
 * due screenshots are taken, and the device presents. A frame whose present reports a lost device
 * is not counted, and the next call starts with the recovery.
 */
#include "platform/framework/render_step.h"

#include "platform/framework/device_lifecycle.h"
#include "platform/framework/scripted_input.h"
#include "platform/framework/state.h"
#include "platform/os/clock.h"

namespace framework {

namespace {

void CountFrame() {
    detail::State& state = detail::GetState();
    ++state.framesRendered;
    const int quitAfter = state.options.quitAfterFrame;
    // Equality queues the close only once: with a limit of 3, the third counted frame matches and
    // later ones do not.
    if (quitAfter > 0 && state.framesRendered == static_cast<uint64_t>(quitAfter)) {
        state.queue.push_back(Message{detail::HandleOf(state.window), WM_CLOSE, 0, 0});
    }
}

}  // namespace

void Render3DEnvironment() {
    detail::State& state = detail::GetState();
    if (state.device == nullptr || state.renderingPaused) return;
    if (state.deviceLost && !detail::RecoverLostDevice()) return;
    if (!state.deviceObjectsReset) return;

    state.timer.Advance(os::MonotonicSeconds());
    const double time = state.timer.GetTime();
    const float elapsed = state.timer.GetElapsedTime();
    if (state.callbacks.frameMove) state.callbacks.frameMove(time, elapsed);
    if (state.callbacks.frameRender) state.callbacks.frameRender(*state.device, time, elapsed);
    // Has to follow frameRender, which draws the picture being saved.
    detail::SaveDueScreenshots(*state.device);

    const os::Result presented = state.device->Present();
    if (presented == os::D3DERR_DEVICELOST) {
        state.deviceLost = true;
        return;
    }
    CountFrame();
}

}  // namespace framework
