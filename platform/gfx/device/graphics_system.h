#pragma once
// The graphics system: lists the adapters, answers capability and format questions, and
// makes devices. One object per backend.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/gfx/device/caps.h"
#include "platform/gfx/device/device.h"
#include "platform/gfx/device/display_mode.h"
#include "platform/gfx/device/present_parameters.h"
#include "platform/gfx/resources/format.h"
#include "platform/gfx/resources/resource_usage.h"
#include "platform/os/result_code.h"

namespace gfx {

class GraphicsSystem {
public:
    virtual ~GraphicsSystem() = default;

    virtual uint32_t GetAdapterCount() const = 0;
    // Empty for an adapter that does not exist.
    virtual std::string GetAdapterDescription(uint32_t adapter) const = 0;
    virtual os::Result GetAdapterDisplayMode(uint32_t adapter, DisplayMode* mode) const = 0;
    virtual os::Result GetDeviceCaps(uint32_t adapter, DeviceType type, Caps* caps) const = 0;
    // S_OK when a resource of checkFormat with these usage bits works on a display in
    // adapterFormat; D3DERR_NOTAVAILABLE when it does not.
    virtual os::Result CheckDeviceFormat(uint32_t adapter, DeviceType type, Format adapterFormat, uint32_t usage,
                                         ResourceType resourceType, Format checkFormat) const = 0;
    // Whether CreateDevice needs a window made for OpenGL drawing.
    virtual bool NeedsOpenGlWindow() const { return false; }
    // window is the backend's window object (an SDL window), or null for none.
    virtual os::Result CreateDevice(uint32_t adapter, DeviceType type, void* window, uint32_t behaviourFlags,
                                    const PresentParameters& parameters, std::unique_ptr<Device>* device) = 0;
};

}  // namespace gfx
