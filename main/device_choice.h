#pragma once
// The checks the entry point hands to the framework's device creation.
#include "platform/framework/device_settings.h"
#include "platform/gfx/device/caps.h"
#include "platform/gfx/resources/format.h"

// Needs blending on the back-buffer format, A8R8G8B8 cube render targets and pixel shader 2.0.
bool IsDeviceAcceptable(const gfx::Caps& caps, gfx::Format adapterFormat, gfx::Format backBufferFormat, bool windowed);

// Presents immediately (vsync only for a full-screen game), falls back to software vertex
// processing on weak hardware and makes hardware vertex processing mixed.
bool ModifyDeviceSettings(framework::DeviceSettings& settings, const gfx::Caps& caps);
