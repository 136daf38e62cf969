/*
 * Runs the frame cycle of the device: scenes, clears, presents, loss and reset. The flags
 * m_inScene and m_lost decide which calls are accepted, and a counter goes up only after its call
 * has passed the checks. Scenes do not nest, and both Present and Reset need the scene to be
 * closed.
 */
#include "platform/gfx/null_device.h"

namespace gfx {

bool ArePresentParametersValid(const PresentParameters& parameters) {
    return parameters.backBufferWidth > 0 && parameters.backBufferHeight > 0 &&
           parameters.backBufferFormat != Format::Unknown;
}

NullDevice::NullDevice(const Caps& caps, const PresentParameters& parameters)
    : m_caps(caps), m_parameters(parameters) {}

SurfaceDesc NullDevice::GetBackBufferDesc() const {
    return SurfaceDesc{m_parameters.backBufferFormat, m_parameters.backBufferWidth, m_parameters.backBufferHeight};
}

// A lost device reports at once that it can be reset; there is no stage in which the caller has to
// wait.
os::Result NullDevice::TestCooperativeLevel() const { return m_lost ? os::D3DERR_DEVICENOTRESET : os::S_OK; }

os::Result NullDevice::Reset(const PresentParameters& parameters) {
    // A refused Reset keeps the old parameters and leaves a lost device lost.
    if (m_inScene || !ArePresentParametersValid(parameters)) return os::D3DERR_INVALIDCALL;
    m_parameters = parameters;
    m_lost = false;
    ++m_counters.resets;
    return os::S_OK;
}

os::Result NullDevice::BeginScene() {
    if (m_inScene) return os::D3DERR_INVALIDCALL;
    m_inScene = true;
    ++m_counters.scenesBegun;
    return os::S_OK;
}

os::Result NullDevice::EndScene() {
    if (!m_inScene) return os::D3DERR_INVALIDCALL;
    m_inScene = false;
    ++m_counters.scenesEnded;
    return os::S_OK;
}

os::Result NullDevice::Clear(uint32_t flags, uint32_t colour, float z, uint32_t stencil) {
    constexpr uint32_t known = kClearTarget | kClearZBuffer | kClearStencil;
    if (flags == 0 || (flags & ~known) != 0) return os::D3DERR_INVALIDCALL;
    m_lastClear = ClearCall{flags, colour, z, stencil};
    ++m_counters.clears;
    return os::S_OK;
}

os::Result NullDevice::Present() {
    // The scene check comes first, so a lost device with an open scene answers D3DERR_INVALIDCALL,
    // not D3DERR_DEVICELOST.
    if (m_inScene) return os::D3DERR_INVALIDCALL;
    if (m_lost) return os::D3DERR_DEVICELOST;
    ++m_counters.presents;
    return os::S_OK;
}

}  // namespace gfx
