#pragma once
// The game's handlers that the framework calls: device lifetime, window messages,
// keyboard and mouse, and the two steps of every frame. An empty handler is not called.
#include <cstdint>
#include <functional>

#include "platform/framework/device_settings.h"
#include "platform/framework/window_handle.h"
#include "platform/gfx/device/caps.h"
#include "platform/gfx/device/device.h"
#include "platform/gfx/resources/format.h"
#include "platform/gfx/resources/surface_desc.h"
#include "platform/os/result_code.h"

namespace framework {

// Once per device, then the reset handler; a failure ends the device creation with it.
using DeviceCreatedCallback = std::function<os::Result(gfx::Device& device, const gfx::SurfaceDesc& backBuffer)>;
// After creation and after every reset of the back buffer.
using DeviceResetCallback = std::function<os::Result(gfx::Device& device, const gfx::SurfaceDesc& backBuffer)>;
// Before every reset and before the device goes.
using DeviceLostCallback = std::function<void()>;
// After the last lost handler of a device.
using DeviceDestroyedCallback = std::function<void()>;
// Every message dispatched; setting *noFurtherProcessing keeps the framework's own
// handling (close, resize, hot keys) away from it.
using MsgProcCallback = std::function<intptr_t(WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam,
                                               bool* noFurtherProcessing)>;
// Key messages: the virtual-key code, down or up, and whether Alt is held.
using KeyboardCallback = std::function<void(uint32_t key, bool keyDown, bool altDown)>;
// Mouse messages: the buttons held, the wheel movement (in WHEEL_DELTA steps) and the
// client position.
using MouseCallback =
    std::function<void(bool left, bool right, bool middle, bool side1, bool side2, int wheelDelta, int x, int y)>;
using FrameMoveCallback = std::function<void(double time, float elapsedTime)>;
using FrameRenderCallback = std::function<void(gfx::Device& device, double time, float elapsedTime)>;

// Given to device creation: whether a device with these capabilities and formats may be used.
using IsDeviceAcceptableCallback =
    std::function<bool(const gfx::Caps& caps, gfx::Format adapterFormat, gfx::Format backBufferFormat, bool windowed)>;
// Given to device creation: adjusts the settings before the device is made; false cancels.
using ModifyDeviceSettingsCallback = std::function<bool(DeviceSettings& settings, const gfx::Caps& caps)>;

void SetCallbackDeviceCreated(DeviceCreatedCallback callback);
void SetCallbackDeviceReset(DeviceResetCallback callback);
void SetCallbackDeviceLost(DeviceLostCallback callback);
void SetCallbackDeviceDestroyed(DeviceDestroyedCallback callback);
void SetCallbackMsgProc(MsgProcCallback callback);
void SetCallbackKeyboard(KeyboardCallback callback);
// Mouse moves reach the handler only when includeMouseMove is set.
void SetCallbackMouse(MouseCallback callback, bool includeMouseMove);
void SetCallbackFrameMove(FrameMoveCallback callback);
void SetCallbackFrameRender(FrameRenderCallback callback);

}  // namespace framework
