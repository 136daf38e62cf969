/*
 * Argument checks and surface descriptions that need no backend state: callers pass in the
 * parameters, descriptions or bound surfaces, and get back a verdict, a description or a size.
 * Apart from ShareBound, which takes a reference on a surface, nothing here changes a resource.
 */
#include "platform/gfx/device/device_rules.h"

#include "platform/gfx/device/behaviour_flags.h"
#include "platform/gfx/device/device.h"
#include "platform/gfx/resources/format_layout.h"

namespace gfx {

bool ArePresentParametersValid(const PresentParameters& parameters) {
    return parameters.backBufferWidth > 0 && parameters.backBufferHeight > 0 &&
           parameters.backBufferWidth <= kMaxSurfaceSize && parameters.backBufferHeight <= kMaxSurfaceSize &&
           parameters.backBufferFormat != Format::Unknown;
}

SurfaceDesc BackBufferDesc(const PresentParameters& parameters) {
    return SurfaceDesc{parameters.backBufferFormat, parameters.backBufferWidth, parameters.backBufferHeight,
                       ResourceType::Surface, kUsageRenderTarget, Pool::Default};
}

// The depth buffer takes its size from the back buffer, so the two always match.
SurfaceDesc AutoDepthStencilDesc(const PresentParameters& parameters) {
    return SurfaceDesc{parameters.autoDepthStencilFormat, parameters.backBufferWidth, parameters.backBufferHeight,
                       ResourceType::Surface, kUsageDepthStencil, Pool::Default};
}

// Returns the number of levels to create, or 0 for a refused request; 0 is free for that because a
// valid texture has at least one level. With a full chain of 9 levels, asking for 0 gives 9,
// asking for 3 gives 3, and asking for 10 is refused.
uint32_t CheckedTextureLevels(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format,
                              Pool pool, bool (*canRender)(Format)) {
    if (width == 0 || height == 0 || width > kMaxSurfaceSize || height > kMaxSurfaceSize) return 0;
    const bool known = IsPlainColourFormat(format) || IsBlockCompressed(format);
    if (!known || (usage & ~(kUsageRenderTarget | kUsageDynamic)) != 0) return 0;
    if (pool != Pool::Default && pool != Pool::Managed && pool != Pool::SystemMem) return 0;
    // The backend's canRender is consulted only for render targets, so a format it cannot draw to
    // is still accepted for plain textures.
    if ((usage & kUsageRenderTarget) != 0 && (pool != Pool::Default || !canRender(format))) return 0;
    if ((usage & kUsageDynamic) != 0 && pool == Pool::Managed) return 0;
    const uint32_t chain = FullMipChain(width, height);
    if (levels > chain) return 0;
    return levels == 0 ? chain : levels;
}

bool IsDepthSurfaceRequestValid(uint32_t width, uint32_t height, Format format) {
    return IsDepthFormat(format) && width > 0 && height > 0 && width <= kMaxSurfaceSize && height <= kMaxSurfaceSize;
}

bool IsVertexBufferRequestValid(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool) {
    constexpr uint32_t knownUsage = kUsageWriteOnly | kUsageDynamic;
    if (length == 0 || (usage & ~knownUsage) != 0) return false;
    // An fvf of 0 skips this check, leaving the buffer without a fixed vertex format. Any other
    // value must describe a vertex of non-zero size, and the buffer must hold at least one.
    if (fvf != 0 && (FvfVertexSize(fvf) == 0 || length < FvfVertexSize(fvf))) return false;
    if (pool != Pool::Default && pool != Pool::Managed && pool != Pool::SystemMem) return false;
    return (usage & kUsageDynamic) == 0 || pool != Pool::Managed;
}

bool CanSwitchVertexProcessing(uint32_t behaviourFlags, bool current, bool wanted) {
    // Asking for the mode already in use succeeds on every device; only the mixed flag allows a
    // real change.
    return (behaviourFlags & kCreateMixedVertexProcessing) != 0 || wanted == current;
}

bool IsViewportValid(const Viewport& viewport, const SurfaceDesc& target) {
    // The offsets are compared with the target before they are subtracted from it, so the
    // differences cannot wrap below zero, and no sum of offset and size can overflow. On a target
    // 640 wide, x 600 allows a width of 40 but not 41, and x 640 leaves 0, which the non-zero
    // width then fails.
    const bool inside = viewport.width > 0 && viewport.height > 0 && viewport.x <= target.width &&
                        viewport.y <= target.height && viewport.width <= target.width - viewport.x &&
                        viewport.height <= target.height - viewport.y;
    // A NaN in either depth bound fails these comparisons, so it is refused too.
    return inside && viewport.minZ >= 0.0f && viewport.maxZ <= 1.0f && viewport.minZ <= viewport.maxZ;
}

bool AreClearFlagsValid(uint32_t flags, const SurfaceDesc* depth) {
    constexpr uint32_t known = kClearTarget | kClearZBuffer | kClearStencil;
    if (flags == 0 || (flags & ~known) != 0) return false;
    if ((flags & (kClearZBuffer | kClearStencil)) != 0 && depth == nullptr) return false;
    // depth is read only when stencil is asked for, and the line above has already refused that
    // case for a null depth.
    return (flags & kClearStencil) == 0 || depth->format == Format::D24S8;
}

os::Result ShareBound(Surface* bound, Surface** surface) {
    if (surface == nullptr) return os::D3DERR_INVALIDCALL;
    if (bound == nullptr) return os::D3DERR_NOTFOUND;
    // The added reference belongs to the caller, who must release it. On the failures above, the
    // output pointer is left untouched.
    bound->AddRef();
    *surface = bound;
    return os::S_OK;
}

bool IsBindable(const Surface* given, const Surface* own, uint32_t usage) {
    // Null passes for any index, so the rule that target 0 stays bound is not enforced here. A
    // non-null surface passes only if own is non-null as well and carries one of the wanted usage
    // bits.
    return given == nullptr || (own != nullptr && (own->GetDesc().usage & usage) != 0);
}

bool CanCopyRenderTargetData(const SurfaceDesc& from, const SurfaceDesc& to) {
    return (from.usage & kUsageRenderTarget) != 0 && to.pool == Pool::SystemMem && from.format == to.format &&
           from.width == to.width && from.height == to.height;
}

// Testing only the destination for a depth format is enough, since both formats must be equal.
bool CanUpdateSurface(const SurfaceDesc& from, const SurfaceDesc& to) {
    return from.pool == Pool::SystemMem && to.pool == Pool::Default && !IsDepthFormat(to.format) &&
           from.format == to.format && from.width == to.width && from.height == to.height;
}

uint64_t DrawnBytes(PrimitiveType type, uint32_t primitiveCount, uint32_t stride) {
    // Widened before multiplying, so the product is formed in 64 bits: 3,000,000 vertices of 2,000
    // bytes make 6,000,000,000, which 32 bits cannot hold.
    return static_cast<uint64_t>(PrimitiveVertexCount(type, primitiveCount)) * stride;
}

}  // namespace gfx
