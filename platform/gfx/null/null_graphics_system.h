#pragma once
// The graphics system of the null backend: one adapter with a fixed display mode and
// shader model 3 capabilities, making NullDevice objects. Tests may change what it offers.
#include <vector>

#include "platform/gfx/device/graphics_system.h"

namespace gfx {

class NullGraphicsSystem final : public GraphicsSystem {
public:
    NullGraphicsSystem();

    uint32_t GetAdapterCount() const override { return 1; }
    std::string GetAdapterDescription(uint32_t adapter) const override;
    os::Result GetAdapterDisplayMode(uint32_t adapter, DisplayMode* mode) const override;
    os::Result GetDeviceCaps(uint32_t adapter, DeviceType type, Caps* caps) const override;
    os::Result CheckDeviceFormat(uint32_t adapter, DeviceType type, Format adapterFormat, uint32_t usage,
                                 ResourceType resourceType, Format checkFormat) const override;
    os::Result CreateDevice(uint32_t adapter, DeviceType type, void* window, uint32_t behaviourFlags,
                            const PresentParameters& parameters, std::unique_ptr<Device>* device) override;

    // The capabilities every device type reports (its type and adapter are filled in).
    void SetCaps(const Caps& caps) { m_caps = caps; }
    // From now on CheckDeviceFormat answers D3DERR_NOTAVAILABLE when asked for any of these
    // usage bits on this resource type and format.
    void RefuseFormat(uint32_t usage, ResourceType resourceType, Format format);

private:
    struct Refusal {
        uint32_t usage;
        ResourceType resourceType;
        Format format;
    };

    bool IsRefused(uint32_t usage, ResourceType resourceType, Format format) const;

    Caps m_caps;
    std::vector<Refusal> m_refusals;
};

}  // namespace gfx
