/*
 * Checks requests for textures, cube textures and depth surfaces and makes the objects in memory.
 * Both texture calls share CheckedLevels, which settles in one place whether the request is
 * allowed and how many levels it makes. Each new object is given the device's ledger. A refused
 * request returns before the output pointer is written, so the caller's variable keeps its old
 * value.
 */
#include "platform/gfx/format_layout.h"
#include "platform/gfx/null_device.h"

namespace gfx {

namespace {

// Float render targets hold the shadow map.
bool IsRenderableColour(Format format) {
    return format == Format::A8R8G8B8 || format == Format::X8R8G8B8 || format == Format::R32F;
}

bool IsTextureFormat(Format format) { return IsPlainColourFormat(format) || IsBlockCompressed(format); }

// The level count a texture request makes, or 0 when the device refuses the request.
uint32_t CheckedLevels(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format, Pool pool) {
    if (width == 0 || height == 0 || width > kMaxSurfaceSize || height > kMaxSurfaceSize) return 0;
    // Usage bits other than render target and dynamic are refused here, depth-stencil among them,
    // as depth surfaces have a call of their own.
    if (!IsTextureFormat(format) || (usage & ~(kUsageRenderTarget | kUsageDynamic)) != 0) return 0;
    if (pool != Pool::Default && pool != Pool::Managed && pool != Pool::SystemMem) return 0;
    // A render target must be in the default pool and must pass this format test on top of the
    // general one above.
    if ((usage & kUsageRenderTarget) != 0 && (pool != Pool::Default || !IsRenderableColour(format))) return 0;
    if ((usage & kUsageDynamic) != 0 && pool == Pool::Managed) return 0;
    const uint32_t chain = FullMipChain(width, height);
    // For 256 by 64 the full chain has 9 levels, down to 1 by 1: a request for 0 gives 9, one for
    // 3 gives 3 and one for 10 is refused.
    if (levels > chain) return 0;
    return levels == 0 ? chain : levels;
}

}  // namespace

os::Result NullDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format,
                                     Pool pool, Texture** texture) {
    if (texture == nullptr) return os::D3DERR_INVALIDCALL;
    const uint32_t count = CheckedLevels(width, height, levels, usage, format, pool);
    // Zero can only mean a refusal here, because an accepted request has at least one level.
    if (count == 0) return os::D3DERR_INVALIDCALL;
    *texture = new NullTexture(SurfaceDesc{format, width, height, ResourceType::Texture, usage, pool}, count, m_ledger);
    return os::S_OK;
}

os::Result NullDevice::CreateCubeTexture(uint32_t edgeLength, uint32_t levels, uint32_t usage, Format format, Pool pool,
                                         CubeTexture** texture) {
    if (texture == nullptr) return os::D3DERR_INVALIDCALL;
    // The faces are square, so the edge stands for both width and height and the rules of a flat
    // texture apply unchanged.
    const uint32_t count = CheckedLevels(edgeLength, edgeLength, levels, usage, format, pool);
    if (count == 0) return os::D3DERR_INVALIDCALL;
    *texture = new NullCubeTexture(SurfaceDesc{format, edgeLength, edgeLength, ResourceType::CubeTexture, usage, pool},
                                   count, m_ledger);
    return os::S_OK;
}

os::Result NullDevice::CreateDepthStencilSurface(uint32_t width, uint32_t height, Format format, Surface** surface) {
    // The caller chooses only size and format: usage and pool are fixed below to depth-stencil and
    // default.
    if (surface == nullptr || !IsDepthFormat(format) || width == 0 || height == 0 || width > kMaxSurfaceSize ||
        height > kMaxSurfaceSize) {
        return os::D3DERR_INVALIDCALL;
    }
    *surface = new NullSurface(SurfaceDesc{format, width, height, ResourceType::Surface, kUsageDepthStencil, Pool::Default},
                               m_ledger);
    return os::S_OK;
}

}  // namespace gfx
