#pragma once
// A graphics device: the one interface every backend implements. Results follow the
// platform's codes (os::S_OK, D3DERR_INVALIDCALL, D3DERR_DEVICELOST, ...).
#include <cstdint>

#include "platform/gfx/caps.h"
#include "platform/gfx/present_parameters.h"
#include "platform/gfx/surface_desc.h"
#include "platform/os/result_code.h"

namespace gfx {

// Clear flags.
constexpr uint32_t kClearTarget = 0x1;
constexpr uint32_t kClearZBuffer = 0x2;
constexpr uint32_t kClearStencil = 0x4;

class Device {
public:
    virtual ~Device() = default;

    virtual const Caps& GetCaps() const = 0;
    virtual const PresentParameters& GetPresentParameters() const = 0;
    virtual SurfaceDesc GetBackBufferDesc() const = 0;

    // S_OK while the device works; D3DERR_DEVICELOST while it is lost and cannot be reset
    // yet; D3DERR_DEVICENOTRESET once Reset can bring it back.
    virtual os::Result TestCooperativeLevel() const = 0;
    // Rebuilds the back buffer with new parameters; not allowed inside a scene.
    virtual os::Result Reset(const PresentParameters& parameters) = 0;

    virtual os::Result BeginScene() = 0;
    virtual os::Result EndScene() = 0;
    // Colour is packed ARGB.
    virtual os::Result Clear(uint32_t flags, uint32_t colour, float z, uint32_t stencil) = 0;
    // D3DERR_DEVICELOST when the device was lost.
    virtual os::Result Present() = 0;
};

}  // namespace gfx
