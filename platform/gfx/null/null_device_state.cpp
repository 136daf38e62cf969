/*
 * Keeps the viewport and the vertex processing mode of the device: each setter checks the request
 * first, so a refused call leaves the stored value as it was.
 */
#include "platform/gfx/null/null_device.h"

namespace gfx {

void NullDevice::ResetViewportToTarget() {
    // Reads render target 0 without a null check, so a target must be bound before this runs.
    const SurfaceDesc desc = m_renderTargets[0]->GetDesc();
    m_viewport = Viewport{0, 0, desc.width, desc.height, 0.0f, 1.0f};
}

os::Result NullDevice::SetViewport(const Viewport& viewport) {
    if (!IsViewportValid(viewport, m_renderTargets[0]->GetDesc())) return os::D3DERR_INVALIDCALL;
    m_viewport = viewport;
    return os::S_OK;
}

os::Result NullDevice::GetViewport(Viewport* viewport) const {
    if (viewport == nullptr) return os::D3DERR_INVALIDCALL;
    *viewport = m_viewport;
    return os::S_OK;
}

os::Result NullDevice::SetSoftwareVertexProcessing(bool software) {
    if (!CanSwitchVertexProcessing(m_behaviourFlags, m_softwareVertexProcessing, software)) {
        return os::D3DERR_INVALIDCALL;
    }
    m_softwareVertexProcessing = software;
    return os::S_OK;
}

}  // namespace gfx
