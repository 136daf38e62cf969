#pragma once
// The argument checks that every device makes alike, so that a call refused by one backend
// is refused by all.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/gfx/device/present_parameters.h"
#include "platform/gfx/math/viewport.h"
#include "platform/gfx/resources/format.h"
#include "platform/gfx/resources/resource_usage.h"
#include "platform/gfx/resources/surface.h"
#include "platform/gfx/resources/surface_desc.h"
#include "platform/gfx/resources/vertex_buffer.h"

namespace gfx {

// Whether a device could be made with these parameters: a sized back buffer of a known format.
bool ArePresentParametersValid(const PresentParameters& parameters);

// The back buffer and the automatic depth buffer a device makes for these parameters.
SurfaceDesc BackBufferDesc(const PresentParameters& parameters);
SurfaceDesc AutoDepthStencilDesc(const PresentParameters& parameters);

// A reset may let go of the device's own back buffer and depth buffer (autoDepth null for
// none) only while nothing but the device itself and its bindings holds them.
template <typename S, size_t N>
bool AreOwnSurfacesFree(const std::array<S*, N>& renderTargets, const S* depthStencil, const S* backBuffer,
                        const S* autoDepth) {
    const auto bound = static_cast<uint32_t>(std::count(renderTargets.begin(), renderTargets.end(), backBuffer));
    if (backBuffer->RefCount() != 1 + bound) return false;
    if (autoDepth == nullptr) return true;
    return autoDepth->RefCount() == 1 + (depthStencil == autoDepth ? 1u : 0u);
}

// The level count a texture request makes, or 0 when it is refused. canRender tells the
// formats the backend can draw into.
uint32_t CheckedTextureLevels(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format,
                              Pool pool, bool (*canRender)(Format));
bool IsDepthSurfaceRequestValid(uint32_t width, uint32_t height, Format format);
bool IsVertexBufferRequestValid(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool);

// Only a device made for mixed vertex processing switches between software and hardware.
bool CanSwitchVertexProcessing(uint32_t behaviourFlags, bool current, bool wanted);

// The viewport lies inside a target of that size, with a depth range inside [0, 1].
bool IsViewportValid(const Viewport& viewport, const SurfaceDesc& target);

// Known flags, and a depth buffer (one with stencil for the stencil) when they touch it;
// depth is null without one.
bool AreClearFlagsValid(uint32_t flags, const SurfaceDesc* depth);

// GetRenderTarget and GetDepthStencilSurface: the bound surface with a reference of its own,
// D3DERR_NOTFOUND when none is bound.
os::Result ShareBound(Surface* bound, Surface** surface);
// SetRenderTarget and SetDepthStencilSurface take none, or a surface of the device's own kind
// (own: the one given as that kind, null when it is not) made with that usage.
bool IsBindable(const Surface* given, const Surface* own, uint32_t usage);

// GetRenderTargetData: a render target into system memory of the same size and format.
bool CanCopyRenderTargetData(const SurfaceDesc& from, const SurfaceDesc& to);
// UpdateSurface: system memory into a default-pool colour surface of the same size and format.
bool CanUpdateSurface(const SurfaceDesc& from, const SurfaceDesc& to);

// The bytes from start that primitiveCount primitives take at stride; 0 when none are asked.
uint64_t DrawnBytes(PrimitiveType type, uint32_t primitiveCount, uint32_t stride);

}  // namespace gfx
