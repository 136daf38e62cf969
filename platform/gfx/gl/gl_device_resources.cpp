/*
 * Creates the GL device's textures, cube textures, depth surfaces and vertex buffers, and binds
 * the streams, vertex layout and textures that later draws read. Requests are checked before
 * anything is made or stored, so a refused call returns D3DERR_INVALIDCALL and leaves the device
 * as it was. New textures and surfaces are given the device's shared home and ledger. A vertex
 * format and a vertex declaration both end up as the one current layout, so whichever was set last
 * counts.
 */
#include "platform/gfx/gl/gl_device.h"

namespace gfx {

os::Result GlDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format,
                                   Pool pool, Texture** texture) {
    if (texture == nullptr) return os::D3DERR_INVALIDCALL;
    // A count of zero means the size, usage, format or pool was refused; the caller's pointer is
    // then not written.
    const uint32_t count = CheckedTextureLevels(width, height, levels, usage, format, pool, IsGlRenderableColour);
    if (count == 0) return os::D3DERR_INVALIDCALL;
    *texture = new GlTexture(SurfaceDesc{format, width, height, ResourceType::Texture, usage, pool}, count, m_home,
                             m_ledger);
    return os::S_OK;
}

os::Result GlDevice::CreateCubeTexture(uint32_t edgeLength, uint32_t levels, uint32_t usage, Format format, Pool pool,
                                       CubeTexture** texture) {
    if (texture == nullptr) return os::D3DERR_INVALIDCALL;
    // The edge length serves as both width and height, so a cube's levels are checked as those of
    // a square texture.
    const uint32_t count =
        CheckedTextureLevels(edgeLength, edgeLength, levels, usage, format, pool, IsGlRenderableColour);
    if (count == 0) return os::D3DERR_INVALIDCALL;
    *texture = new GlCubeTexture(SurfaceDesc{format, edgeLength, edgeLength, ResourceType::CubeTexture, usage, pool},
                                 count, m_home, m_ledger);
    return os::S_OK;
}

os::Result GlDevice::CreateDepthStencilSurface(uint32_t width, uint32_t height, Format format, Surface** surface) {
    if (surface == nullptr || !IsDepthSurfaceRequestValid(width, height, format)) return os::D3DERR_INVALIDCALL;
    *surface = new GlSurface(SurfaceDesc{format, width, height, ResourceType::Surface, kUsageDepthStencil, Pool::Default},
                             m_home, m_ledger);
    return os::S_OK;
}

// Vertex buffers live in memory as the null device's do: each draw streams what it reads.
os::Result GlDevice::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool,
                                        VertexBuffer** buffer) {
    return MakeVertexBuffer(VertexBufferDesc{length, usage, fvf, pool}, m_ledger, buffer);
}

os::Result GlDevice::SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offset, uint32_t stride) {
    return BindStreamSource(m_streams, stream, buffer, offset, stride);
}

os::Result GlDevice::SetFVF(uint32_t fvf) {
    // Zero is let through and handed to LayoutFromFvf; another code is refused when its vertex
    // size comes out as zero.
    if (fvf != 0 && FvfVertexSize(fvf) == 0) return os::D3DERR_INVALIDCALL;
    m_layout = LayoutFromFvf(fvf);
    return os::S_OK;
}

os::Result GlDevice::SetVertexDeclaration(std::span<const VertexElement> declaration) {
    if (!IsValidDeclaration(declaration)) return os::D3DERR_INVALIDCALL;
    m_layout = LayoutFromDeclaration(declaration);
    return os::S_OK;
}

void GlDevice::UnbindAll() {
    for (Texture*& texture : m_textures) ReleaseAndClear(texture);
    UnbindStreams(m_streams);
    m_layout = GlVertexLayout{};
}

os::Result GlDevice::SetTexture(uint32_t stage, Texture* texture) {
    if (stage >= kMaxTextureStages) return os::D3DERR_INVALIDCALL;
    // A texture of another class is refused here, so the slots hold GlTexture objects or null.
    // Null skips the test and empties the stage.
    if (texture && dynamic_cast<GlTexture*>(texture) == nullptr) return os::D3DERR_INVALIDCALL;
    Hold(m_textures[stage], texture);
    return os::S_OK;
}

os::Result GlDevice::SetSoftwareVertexProcessing(bool software) {
    // Whether the switch is allowed depends on the device's behaviour flags and the mode it is in
    // now; the mode changes after that test alone.
    if (!CanSwitchVertexProcessing(m_behaviourFlags, m_softwareVertexProcessing, software)) {
        return os::D3DERR_INVALIDCALL;
    }
    m_softwareVertexProcessing = software;
    return os::S_OK;
}

}  // namespace gfx
