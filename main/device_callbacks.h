#pragma once
// What the entry point does when the framework makes, resets, loses and destroys the device,
// and when it renders a frame.
#include "platform/gfx/device/device.h"
#include "platform/gfx/resources/surface_desc.h"
#include "platform/os/result_code.h"

os::Result OnCreateDevice(gfx::Device& device, const gfx::SurfaceDesc& backBuffer);
os::Result OnResetDevice(gfx::Device& device, const gfx::SurfaceDesc& backBuffer);
void OnLostDevice();
void OnDestroyDevice();
void OnFrameRender(gfx::Device& device, double time, float elapsedTime);
