/*
 * Runs the device handlers in pairs, created with destroyed and reset with lost, and keeps two
 * flags in the shared state that say which half is still owed. Reset, recovery and release all go
 * through these calls, so a handler is not repeated when a lost device is reset again or released.
 */
#include "platform/framework/device_lifecycle.h"

#include "platform/framework/framework_log.h"
#include "platform/framework/main_loop_guards.h"
#include "platform/framework/message_pump.h"
#include "platform/framework/state.h"
#include "platform/framework/window.h"
#include "platform/os/text.h"

namespace framework::detail {

namespace {

// Marks the framework as inside a device handler for as long as it runs, throw or not.
class InsideDeviceCallback {
public:
    InsideDeviceCallback() { GetState().insideDeviceCallback = true; }
    // Clears the flag outright instead of restoring an earlier value, so one guard must not
    // enclose another.
    ~InsideDeviceCallback() { GetState().insideDeviceCallback = false; }
    InsideDeviceCallback(const InsideDeviceCallback&) = delete;
    InsideDeviceCallback& operator=(const InsideDeviceCallback&) = delete;
};

}  // namespace

os::Result CallDeviceCreated() {
    State& state = GetState();
    os::Result result = os::S_OK;
    if (state.callbacks.deviceCreated) {
        InsideDeviceCallback inside;
        result = state.callbacks.deviceCreated(*state.device, state.device->GetBackBufferDesc());
    }
    // A handler that was never set counts as a success, so the later steps still run.
    state.deviceObjectsCreated = os::Succeeded(result);
    return result;
}

os::Result CallDeviceReset() {
    State& state = GetState();
    os::Result result = os::S_OK;
    if (state.callbacks.deviceReset) {
        InsideDeviceCallback inside;
        result = state.callbacks.deviceReset(*state.device, state.device->GetBackBufferDesc());
        if (os::Failed(result) && state.callbacks.deviceLost) state.callbacks.deviceLost();
    }
    state.deviceObjectsReset = os::Succeeded(result);
    return result;
}

void CallDeviceLost() {
    State& state = GetState();
    if (!state.deviceObjectsReset) return;
    // Cleared before the handler runs, so a second call without a reset in between does nothing.
    state.deviceObjectsReset = false;
    if (!state.callbacks.deviceLost) return;
    InsideDeviceCallback inside;
    state.callbacks.deviceLost();
}

os::Result ResetDevice(const gfx::PresentParameters& parameters) {
    State& state = GetState();
    if (state.device == nullptr) return os::E_FAIL;
    CallDeviceLost();
    // Stored before the attempt, so that RecoverLostDevice retries with these parameters if the
    // device turns out to be lost.
    state.settings.presentParameters = parameters;
    const os::Result result = state.device->Reset(parameters);
    if (result == os::D3DERR_DEVICELOST) {
        state.deviceLost = true;
        return os::S_OK;
    }
    if (os::Failed(result)) return result;
    state.deviceLost = false;
    return CallDeviceReset();
}

os::Result ResetDeviceOrClose(const gfx::PresentParameters& parameters) {
    const os::Result result = ResetDevice(parameters);
    if (os::Succeeded(result)) return result;
    LogMessage(os::FormatNarrow("Device: the reset failed (%s); closing.\n", os::ResultName(result)).c_str());
    // An exit code that was already set is kept.
    if (GetExitCode() == 0) SetExitCode(1);
    SendCloseMessage(GetWindow());
    return result;
}

bool RecoverLostDevice() {
    State& state = GetState();
    const os::Result level = state.device->TestCooperativeLevel();
    if (level == os::D3DERR_DEVICELOST) return false;
    if (level == os::D3DERR_DEVICENOTRESET) {
        if (os::Failed(ResetDeviceOrClose(state.settings.presentParameters))) return false;
        // ResetDevice also reports success when the device was lost again during the reset, so the
        // flag has to be checked as well.
        return !state.deviceLost;
    }
    state.deviceLost = false;
    return true;
}

// The handlers run while the device still exists, and it is destroyed last. With no device both
// flags are false and nothing is called.
void ReleaseDevice() {
    State& state = GetState();
    CallDeviceLost();
    if (state.deviceObjectsCreated) {
        state.deviceObjectsCreated = false;
        if (state.callbacks.deviceDestroyed) {
            InsideDeviceCallback inside;
            state.callbacks.deviceDestroyed();
        }
    }
    state.device.reset();
    state.deviceLost = false;
}

}  // namespace framework::detail
