#pragma once
// What the graphics systems of every backend answer alike about their one adapter: the
// capabilities they offer, the display format, and the checks before a device is made.
#include <cstdint>
#include <memory>

#include "platform/gfx/device/graphics_system.h"

namespace gfx {

constexpr Format kAdapterDisplayFormat = Format::X8R8G8B8;

// Shader model 3 with hardware transform and lighting, as the game asks for it.
Caps ShaderModel3Caps();

// GetDeviceCaps: the offered capabilities with the device type and adapter filled in.
os::Result AdapterCaps(const GraphicsSystem& system, const Caps& offered, uint32_t adapter, DeviceType type,
                       Caps* caps);

// The first answers of CheckDeviceFormat: D3DERR_INVALIDCALL for an unknown adapter,
// D3DERR_NOTAVAILABLE for another display format; S_OK leaves the answer to the backend.
os::Result CheckAdapterFormat(const GraphicsSystem& system, uint32_t adapter, Format adapterFormat);

// The checks CreateDevice makes before the backend makes its device: it empties *device
// and fills caps with the adapter's capabilities for that type.
os::Result CheckDeviceRequest(const GraphicsSystem& system, uint32_t adapter, DeviceType type, uint32_t behaviourFlags,
                              const PresentParameters& parameters, std::unique_ptr<Device>* device, Caps* caps);

}  // namespace gfx
