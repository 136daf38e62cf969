#pragma once
// The graphics system of the OpenGL backend: one adapter, the display SDL reports, shader
// model 3 capabilities as the game asks for them, and GlDevice objects on SDL windows made
// for OpenGL. A window that cannot take an OpenGL 3.3 core context fails the device with
// D3DERR_NOTAVAILABLE and the reason in GetLastError.
#include <string>

#include "platform/gfx/device/graphics_system.h"

namespace gfx {

class GlGraphicsSystem final : public GraphicsSystem {
public:
    GlGraphicsSystem();

    uint32_t GetAdapterCount() const override { return 1; }
    std::string GetAdapterDescription(uint32_t adapter) const override;
    os::Result GetAdapterDisplayMode(uint32_t adapter, DisplayMode* mode) const override;
    os::Result GetDeviceCaps(uint32_t adapter, DeviceType type, Caps* caps) const override;
    os::Result CheckDeviceFormat(uint32_t adapter, DeviceType type, Format adapterFormat, uint32_t usage,
                                 ResourceType resourceType, Format checkFormat) const override;
    bool NeedsOpenGlWindow() const override { return true; }
    os::Result CreateDevice(uint32_t adapter, DeviceType type, void* window, uint32_t behaviourFlags,
                            const PresentParameters& parameters, std::unique_ptr<Device>* device) override;

    // Why the last device could not be made; empty after one was.
    const std::string& GetLastError() const { return m_lastError; }

private:
    Caps m_caps;
    std::string m_renderer;
    std::string m_lastError;
};

}  // namespace gfx
