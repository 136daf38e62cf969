#pragma once
// Choosing and making the graphics device, and what the game reads of it afterwards.
#include <memory>

#include "platform/framework/callbacks.h"
#include "platform/framework/device_settings.h"
#include "platform/gfx/backend/backend_choice.h"
#include "platform/gfx/device/device.h"
#include "platform/gfx/device/graphics_system.h"
#include "platform/gfx/resources/surface_desc.h"
#include "platform/os/result_code.h"

namespace framework {

// The vertex-processing kinds the device choice may use; software, hardware and pure
// hardware until changed.
void SetPossibleVertexProcessing(bool software, bool hardware, bool pureHardware, bool mixed);

// Makes the device: the options "adapter", "windowed"/"fullscreen", "width", "height",
// "forcehal"/"forceref" and the forced vertex processing override the arguments; a size of
// 0 takes the window's (or, full screen, the display's). The hardware device (or the forced
// type) is asked of isDeviceAcceptable; refused, or with no allowed vertex processing its
// caps can do, creation fails with D3DERR_NOTAVAILABLE. modifyDeviceSettings
// adjusts the settings (false cancels with E_ABORT); "forcevsync" overrides the interval it
// chose. Then the window takes the device's size, and the created and reset handlers run
// (a failure of either releases the device and is returned). A device that existed goes
// first. Initialises the framework and makes a window when nobody did. When the backend
// setting chose OpenGL and no OpenGL context can be had, the null backend stands in, with
// a line in the log.
os::Result CreateDevice(unsigned adapter, bool windowed, int width, int height,
                        IsDeviceAcceptableCallback isDeviceAcceptable,
                        ModifyDeviceSettingsCallback modifyDeviceSettings);

// Null without a device.
gfx::Device* GetDevice();
// The one set, else that of the backend the "gfxbackend" option names, else of the default.
gfx::GraphicsSystem* GetGraphicsSystem();
// Replaces the graphics system; refused (false) while a device exists.
bool SetGraphicsSystem(std::unique_ptr<gfx::GraphicsSystem> graphics);
// The backend taken when the "gfxbackend" option names none; the null one until set. A
// system the setting made before, with no device yet, is made again.
void SetDefaultGraphicsBackend(gfx::Backend backend);

// The settings the current device was made with (its present parameters follow resets).
const DeviceSettings& GetDeviceSettings();
// Empty without a device.
gfx::SurfaceDesc GetBackBufferSurfaceDesc();

// Tells the player that drawing goes through the slow reference rasteriser.
void ShowSwitchingToRefWarning();

}  // namespace framework
