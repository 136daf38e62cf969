/*
 * Creates textures, cube textures and depth surfaces, each after its request has been checked. The
 * objects share the device's ledger, through which Reset sees what is still alive.
 */
#include "platform/gfx/null/null_device.h"
#include "platform/gfx/resources/format_layout.h"

namespace gfx {

namespace {

// Float render targets hold the shadow map.
bool IsRenderableColour(Format format) {
    // Handed to CheckedTextureLevels as the test for colour formats this device can render to.
    return format == Format::A8R8G8B8 || format == Format::X8R8G8B8 || format == Format::R32F;
}

}  // namespace

os::Result NullDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format,
                                     Pool pool, Texture** texture) {
    if (texture == nullptr) return os::D3DERR_INVALIDCALL;
    // Zero means the whole request is refused, not only its level count. The texture is built with
    // the checked count, not with the levels asked for.
    const uint32_t count = CheckedTextureLevels(width, height, levels, usage, format, pool, IsRenderableColour);
    if (count == 0) return os::D3DERR_INVALIDCALL;
    *texture = new NullTexture(SurfaceDesc{format, width, height, ResourceType::Texture, usage, pool}, count, m_ledger);
    return os::S_OK;
}

os::Result NullDevice::CreateCubeTexture(uint32_t edgeLength, uint32_t levels, uint32_t usage, Format format, Pool pool,
                                         CubeTexture** texture) {
    if (texture == nullptr) return os::D3DERR_INVALIDCALL;
    // A cube face is square, so the edge serves as both width and height.
    const uint32_t count = CheckedTextureLevels(edgeLength, edgeLength, levels, usage, format, pool, IsRenderableColour);
    if (count == 0) return os::D3DERR_INVALIDCALL;
    *texture = new NullCubeTexture(SurfaceDesc{format, edgeLength, edgeLength, ResourceType::CubeTexture, usage, pool},
                                   count, m_ledger);
    return os::S_OK;
}

// The surface is in the default pool and on the ledger, unlike the device's own depth buffer, so
// it must be released before Reset.
os::Result NullDevice::CreateDepthStencilSurface(uint32_t width, uint32_t height, Format format, Surface** surface) {
    if (surface == nullptr || !IsDepthSurfaceRequestValid(width, height, format)) return os::D3DERR_INVALIDCALL;
    *surface = new NullSurface(SurfaceDesc{format, width, height, ResourceType::Surface, kUsageDepthStencil, Pool::Default},
                               m_ledger);
    return os::S_OK;
}

}  // namespace gfx
