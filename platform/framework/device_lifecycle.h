#pragma once
// The device's life after creation: its handlers in their order, reset, loss and release.
#include <string_view>

#include "platform/gfx/device/present_parameters.h"
#include "platform/os/result_code.h"

namespace framework::detail {

// The created handler; on failure the device's objects count as never made.
os::Result CallDeviceCreated();
// The reset handler; a failure calls the lost handler for whatever it made before failing.
os::Result CallDeviceReset();
// The lost handler, only while the device's objects are reset.
void CallDeviceLost();

// Lost handler, back buffer rebuilt, reset handler. A device that turns out lost is reset
// later by the render step.
os::Result ResetDevice(const gfx::PresentParameters& parameters);
// As ResetDevice; a failure logs and closes the window, since the game cannot draw on.
os::Result ResetDeviceOrClose(const gfx::PresentParameters& parameters);
// Resets a lost device once it can be reset; true when it is usable again.
bool RecoverLostDevice();

// Lost and destroyed handlers as due, then the device goes.
void ReleaseDevice();

// When the backend setting chose a graphics system that needs an OpenGL window, logs why it
// cannot be used and puts the null backend's in its place; false when nothing was changed.
bool FallBackToNullGraphics(std::string_view reason);

}  // namespace framework::detail
