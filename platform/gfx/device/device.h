#pragma once
// A graphics device: the one interface every backend implements. Results follow the
// platform's codes (os::S_OK, D3DERR_INVALIDCALL, D3DERR_DEVICELOST, ...).
#include <cstdint>
#include <span>

#include "platform/gfx/device/behaviour_flags.h"
#include "platform/gfx/device/caps.h"
#include "platform/gfx/device/light.h"
#include "platform/gfx/device/material_colours.h"
#include "platform/gfx/device/present_parameters.h"
#include "platform/gfx/device/render_state.h"
#include "platform/gfx/device/vertex_declaration.h"
#include "platform/gfx/math/math_matrix.h"
#include "platform/gfx/math/viewport.h"
#include "platform/gfx/resources/format.h"
#include "platform/gfx/resources/resource_usage.h"
#include "platform/gfx/resources/surface.h"
#include "platform/gfx/resources/surface_desc.h"
#include "platform/gfx/resources/texture.h"
#include "platform/gfx/resources/vertex_buffer.h"
#include "platform/os/result_code.h"

namespace gfx {

// Clear flags.
constexpr uint32_t kClearTarget = 0x1;
constexpr uint32_t kClearZBuffer = 0x2;
constexpr uint32_t kClearStencil = 0x4;

// Render targets that can be bound at once.
constexpr uint32_t kMaxRenderTargets = 4;
// Vertex streams and texture stages of the fixed-function pipeline.
constexpr uint32_t kMaxStreams = 16;
constexpr uint32_t kMaxTextureStages = 8;

class Effect;
class EffectShaderCompiler;
class Sprite;

enum class TransformState : uint32_t {
    View = 2,
    Projection = 3,
    World = 256,
};

class Device {
public:
    virtual ~Device() = default;

    virtual const Caps& GetCaps() const = 0;
    virtual const PresentParameters& GetPresentParameters() const = 0;
    virtual SurfaceDesc GetBackBufferDesc() const = 0;
    // The behaviour flags the device was made with (kCreate...).
    virtual uint32_t GetBehaviourFlags() const = 0;

    // S_OK while the device works; D3DERR_DEVICELOST while it is lost and cannot be reset
    // yet; D3DERR_DEVICENOTRESET once Reset can bring it back.
    virtual os::Result TestCooperativeLevel() const = 0;
    // Rebuilds the back buffer and depth buffer with new parameters and sets the render
    // targets, transforms and lights back to their start. Not allowed inside a scene, nor
    // while any default-pool resource is alive or anything else holds the back buffer or
    // the depth buffer: D3DERR_INVALIDCALL.
    virtual os::Result Reset(const PresentParameters& parameters) = 0;

    // levels 0 makes the whole chain. A render-target texture lives in the default pool.
    virtual os::Result CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format,
                                     Pool pool, Texture** texture) = 0;
    virtual os::Result CreateCubeTexture(uint32_t edgeLength, uint32_t levels, uint32_t usage, Format format, Pool pool,
                                         CubeTexture** texture) = 0;
    // Always in the default pool.
    virtual os::Result CreateDepthStencilSurface(uint32_t width, uint32_t height, Format format,
                                                 Surface** surface) = 0;

    // The bound surface with one more reference; D3DERR_NOTFOUND when none is bound there.
    virtual os::Result GetRenderTarget(uint32_t index, Surface** surface) = 0;
    // The device keeps a reference to the bound surface. Target 0 cannot be unbound.
    virtual os::Result SetRenderTarget(uint32_t index, Surface* surface) = 0;
    virtual os::Result GetDepthStencilSurface(Surface** surface) = 0;
    // Null unbinds the depth buffer.
    virtual os::Result SetDepthStencilSurface(Surface* surface) = 0;
    // Copies a render target into a system-memory surface of the same size and format.
    virtual os::Result GetRenderTargetData(Surface* renderTarget, Surface* destination) = 0;
    // Copies a system-memory surface into a default-pool surface of the same size and format.
    virtual os::Result UpdateSurface(Surface* source, Surface* destination) = 0;

    virtual os::Result BeginScene() = 0;
    virtual os::Result EndScene() = 0;
    // Colour is packed ARGB; it fills render target 0, z and stencil the depth buffer.
    virtual os::Result Clear(uint32_t flags, uint32_t colour, float z, uint32_t stencil) = 0;
    // D3DERR_DEVICELOST when the device was lost.
    virtual os::Result Present() = 0;

    // The viewport goes back to the whole of render target 0 whenever target 0 is set.
    virtual os::Result SetViewport(const Viewport& viewport) = 0;
    virtual os::Result GetViewport(Viewport* viewport) const = 0;

    virtual os::Result SetTransform(TransformState state, const Matrix& matrix) = 0;
    virtual os::Result GetTransform(TransformState state, Matrix* matrix) const = 0;

    virtual os::Result SetLight(uint32_t index, const Light& light) = 0;
    // D3DERR_INVALIDCALL for an index that was never set.
    virtual os::Result GetLight(uint32_t index, Light* light) const = 0;
    // Enabling an index that was never set gives it a white directional light along +z.
    virtual os::Result LightEnable(uint32_t index, bool enable) = 0;
    virtual os::Result GetLightEnable(uint32_t index, bool* enabled) const = 0;

    virtual os::Result SetMaterial(const MaterialColours& material) = 0;
    virtual os::Result GetMaterial(MaterialColours* material) const = 0;

    virtual os::Result SetRenderState(RenderState state, uint32_t value) = 0;
    virtual os::Result GetRenderState(RenderState state, uint32_t* value) const = 0;
    // The device keeps a reference to a bound texture; null unbinds the stage.
    virtual os::Result SetTexture(uint32_t stage, Texture* texture) = 0;
    virtual os::Result SetSamplerState(uint32_t sampler, SamplerState state, uint32_t value) = 0;
    virtual os::Result GetSamplerState(uint32_t sampler, SamplerState state, uint32_t* value) const = 0;
    // The colour blending of a fixed-function texture stage.
    virtual os::Result SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value) = 0;
    virtual os::Result GetTextureStageState(uint32_t stage, TextureStageState state, uint32_t* value) const = 0;

    // Only a device made for mixed vertex processing can switch; others refuse with
    // D3DERR_INVALIDCALL unless asked for what they already do.
    virtual os::Result SetSoftwareVertexProcessing(bool software) = 0;
    virtual bool GetSoftwareVertexProcessing() const = 0;

    // length bytes of vertices; a default-pool buffer must go before a reset like a texture.
    virtual os::Result CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool,
                                          VertexBuffer** buffer) = 0;
    // The device keeps a reference to a bound buffer; null unbinds the stream.
    virtual os::Result SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offset, uint32_t stride) = 0;
    // The format of the vertices drawn next; it replaces any vertex declaration.
    virtual os::Result SetFVF(uint32_t fvf) = 0;
    // A vertex layout by elements (a mesh's); it replaces the format set by SetFVF until
    // that is set again. D3DERR_INVALIDCALL for a declaration that IsValidDeclaration refuses.
    virtual os::Result SetVertexDeclaration(std::span<const VertexElement> declaration) = 0;
    // Inside a scene only: primitives from the vertices of stream 0, in the format set by
    // SetFVF or SetVertexDeclaration.
    virtual os::Result DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) = 0;
    // The same from the caller's memory; stream 0 is unbound afterwards.
    virtual os::Result DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertices,
                                       uint32_t stride) = 0;

    // Effects tell their device which of their passes is active, so that a drawing backend
    // draws with it: BeginPass and CommitChanges give the effect, EndPass gives null.
    virtual void SetEffectPass(const Effect* effect) = 0;
    // What compiles the shader code of the effects made for this device; null for a device
    // that draws without it.
    virtual EffectShaderCompiler* GetShaderCompiler() { return nullptr; }

    // A sprite batch that draws with this device; it must be released before the device goes.
    virtual os::Result CreateSprite(Sprite** sprite) = 0;
};

}  // namespace gfx
