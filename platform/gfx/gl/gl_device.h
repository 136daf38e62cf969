#pragma once
// A device that draws with OpenGL 3.3 core in an SDL window. Every render target is a texture
// drawn upside down, so that its first row is the top one as the game reads it back. The
// back buffer is drawn straight into the window, the right way up, while the window has its
// size and depth buffer and nothing reads it; from the first read, or the first use of its
// depth buffer with another target, it is a texture like the others (taking what the window
// holds), which Present turns the right way up into the window.
// The fixed-function pipeline is drawn by built-in programs (see PlanDraw); an effect pass
// with shaders of its own draws with the programs linked from them, with the device's render
// states as the pass left them, and a pass without (or whose shaders did not compile) with
// the built-in program for its technique. A lost device makes its context again when it is
// reset, and managed textures give it their pixels anew.
#include <SDL.h>
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>

#include "platform/gfx/device/device.h"
#include "platform/gfx/device/device_rules.h"
#include "platform/gfx/device/device_streams.h"
#include "platform/gfx/device/state_keeping_device.h"
#include "platform/gfx/draw2d/sprite_batch.h"
#include "platform/gfx/gl/gl_context.h"
#include "platform/gfx/gl/gl_deferred_depth.h"
#include "platform/gfx/gl/gl_draw_plan.h"
#include "platform/gfx/gl/gl_effect_programs.h"
#include "platform/gfx/gl/gl_programs.h"
#include "platform/gfx/gl/gl_resources.h"
#include "platform/gfx/gl/gl_shader_compiler.h"
#include "platform/gfx/gl/gl_vertex_layout.h"

namespace gfx {

// What the draw framebuffer has attached and the viewport set, so that a draw binds them
// only when they change.
struct GlBoundTargets {
    struct Attachment {
        GLuint name = 0;
        GLenum target = 0;
        GLint level = 0;
        bool operator==(const Attachment&) const = default;
    };
    std::array<Attachment, kMaxRenderTargets> colours{};
    Attachment depth{};
    bool stencil = false;
    // The window's own framebuffer, in place of the attachments.
    bool window = false;
    uint64_t texturesDeleted = 0;
    Viewport viewport{};
    bool valid = false;
    bool operator==(const GlBoundTargets&) const = default;
};

class GlDevice final : public StateKeepingDevice {
public:
    using SpriteVertex = GlSpriteVertex;

    // Null, with the reason in error, when no context can be made on the window.
    static std::unique_ptr<GlDevice> Create(SDL_Window* window, const Caps& caps, const PresentParameters& parameters,
                                            uint32_t behaviourFlags, std::string* error);
    ~GlDevice() override;
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    const Caps& GetCaps() const override { return m_caps; }
    const PresentParameters& GetPresentParameters() const override { return m_parameters; }
    SurfaceDesc GetBackBufferDesc() const override;
    uint32_t GetBehaviourFlags() const override { return m_behaviourFlags; }

    os::Result TestCooperativeLevel() const override;
    os::Result Reset(const PresentParameters& parameters) override;

    os::Result CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format, Pool pool,
                             Texture** texture) override;
    os::Result CreateCubeTexture(uint32_t edgeLength, uint32_t levels, uint32_t usage, Format format, Pool pool,
                                 CubeTexture** texture) override;
    os::Result CreateDepthStencilSurface(uint32_t width, uint32_t height, Format format, Surface** surface) override;

    os::Result GetRenderTarget(uint32_t index, Surface** surface) override;
    os::Result SetRenderTarget(uint32_t index, Surface* surface) override;
    os::Result GetDepthStencilSurface(Surface** surface) override;
    os::Result SetDepthStencilSurface(Surface* surface) override;
    os::Result GetRenderTargetData(Surface* renderTarget, Surface* destination) override;
    os::Result UpdateSurface(Surface* source, Surface* destination) override;

    os::Result BeginScene() override;
    os::Result EndScene() override;
    os::Result Clear(uint32_t flags, uint32_t colour, float z, uint32_t stencil) override;
    os::Result Present() override;

    os::Result SetViewport(const Viewport& viewport) override;
    os::Result GetViewport(Viewport* viewport) const override;

    os::Result SetTexture(uint32_t stage, Texture* texture) override;
    os::Result SetSoftwareVertexProcessing(bool software) override;
    bool GetSoftwareVertexProcessing() const override { return m_softwareVertexProcessing; }

    os::Result CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool,
                                  VertexBuffer** buffer) override;
    os::Result SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offset, uint32_t stride) override;
    os::Result SetFVF(uint32_t fvf) override;
    os::Result SetVertexDeclaration(std::span<const VertexElement> declaration) override;
    os::Result DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) override;
    os::Result DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertices,
                               uint32_t stride) override;

    void SetEffectPass(const Effect* effect) override { m_effect = effect; }
    EffectShaderCompiler* GetShaderCompiler() override { return &m_shaderCompiler; }
    os::Result CreateSprite(Sprite** sprite) override;

    // Sprite quads, four corners each (top-left, top-right, bottom-left, bottom-right), with
    // the device's depth states, no culling, the texture's nearest texels (as the device's
    // stage 0 filters say), met with the target as the batch's blend says. Where the depth
    // test cannot fail, the colour is drawn without it and the depth written when first needed.
    os::Result DrawSpriteQuads(Texture* texture, std::span<const SpriteVertex> vertices, SpriteBlend blend);
    bool IsInScene() const { return m_inScene; }

    // Acts as a device whose context was taken away: Present fails as lost until Reset,
    // which makes the context anew.
    void SimulateLoss() { m_lost = true; }
    // Textures, surfaces and vertex buffers made by this device and not yet destroyed,
    // apart from its own back buffer and depth buffer.
    const ResourceCounts& GetLiveResources() const { return *m_ledger; }
    const std::string& GetRendererName() const { return m_renderer; }
    // Whether the back buffer is drawn straight into the window rather than into a texture.
    bool DrawsBackBufferInWindow() const { return m_backBufferInWindow; }

private:
    GlDevice(SDL_Window* window, const Caps& caps, const PresentParameters& parameters, uint32_t behaviourFlags);

    bool MakeContext(std::string* error);
    void ReleaseContext();
    void MakeSamplers();
    void CreateOwnSurfaces();
    void ReleaseOwnSurfaces();
    bool AreOwnSurfacesFree() const;
    void UnbindAll();
    void ResetViewportToTarget();

    void Current() const { m_context->MakeCurrent(); }
    bool CanDrawInWindow() const;
    // Whether the targets bound are the back buffer and its depth buffer drawn in the window;
    // targets that need either as a texture take them from the window first.
    bool WindowWanted();
    void SetTopOrigin(bool top);
    // The back buffer and its depth buffer become textures holding what the window drew.
    void TakeBackBufferFromWindow();
    // The bound target's row, counted from the bottom as GL counts, where the viewport ends.
    GLint LowestRow(const Viewport& viewport) const;
    void BindTargets();
    GlBoundTargets WantedTargets() const;
    void AttachTargets(const GlBoundTargets& wanted);
    void ReadLevel(GlSurface& surface, PixelStore& into);
    os::Result Draw(PrimitiveType type, uint32_t primitiveCount, const uint8_t* vertices, uint32_t stride);
    void LoadVertices(const GlVertexLayout& layout, const uint8_t* vertices, size_t bytes, uint32_t stride);
    void PointAttributes(const GlVertexLayout& layout, uint32_t stride);
    static const GlVertexLayout& SpriteLayout();
    void DrawBackBufferQuad(float width, float height, bool sameSize);
    // The shared index buffer of quads, holding at least this many.
    void HoldQuadIndices(size_t quads);
    // Draws the held quad indices' first quads, flushing the driver after every so many.
    void DrawQuads(size_t quads);
    // False when the draw's program cannot be built.
    bool ApplyPlan(const GlDrawPlan& plan);
    // Whether the sprite draw's depth test and write go, its write deferred, or it must meet
    // the depth buffer as it is, having written what was deferred.
    void PlanSpriteDepth(GlDrawPlan& plan, std::span<const SpriteVertex> vertices, GLuint texture);
    // The depth of the deferred sprite draws, into the targets still bound; before anything
    // reads, changes or unbinds the depth buffer.
    void WriteDeferredDepth();
    // Before the bound depth buffer is changed, unbound or copied.
    void LeaveDepthBuffer();
    // The depth buffer bound is to take z where the viewport lies; true when the clear is
    // deferred (mayDefer: no stencil is cleared with it).
    bool ClearingDepth(float z, bool mayDefer);
    void BindTextures(GlDrawPlan& plan, GLuint sampler);
    // The sampler with the filters of the device's stage 0, set only when they change.
    GLuint Filtered(GLuint sampler);
    struct ActivePass {
        const GlPassShaders* shaders = nullptr;
        GlPassName name;
    };
    // The compiled shaders of the active effect pass (null for none), and its name.
    ActivePass ActivePassShaders() const;
    // False, having drawn nothing, when the pass's program cannot be linked.
    bool DrawEffectPass(const ActivePass& active, GLenum mode, uint32_t count);
    void SetEffectUniforms(const GlEffectProgram& program, const GlPassShaders& pass);
    void UploadBlock(const GlUniformBlock& block, GLuint binding);
    void BindEffectSamplers(const GlEffectProgram& program);

    SDL_Window* m_window;
    Caps m_caps;
    PresentParameters m_parameters;
    uint32_t m_behaviourFlags;
    bool m_softwareVertexProcessing;
    std::unique_ptr<GlContext> m_context;
    std::string m_renderer;
    GlHome m_home;
    ResourceLedger m_ledger;
    GlPrograms m_programs;
    GLuint m_vertexArray = 0;
    GLuint m_vertexBuffer = 0;
    GLuint m_quadIndexBuffer = 0;
    size_t m_quadIndexCapacity = 0;
    // Quads drawn in the scene since the driver was last flushed for them: a frame's short runs
    // are not cut because frames before them drew.
    size_t m_quadsSinceFlush = 0;
    // The layout and stride the attributes point with; stride 0 for none yet.
    GlVertexLayout m_pointedLayout;
    uint32_t m_pointedStride = 0;
    GLuint m_drawFramebuffer = 0;
    GLuint m_readFramebuffer = 0;
    GLuint m_stageSampler = 0;
    GLuint m_spriteSampler = 0;
    GLuint m_clampLinearSampler = 0;
    GLuint m_shadowSampler = 0;
    GLuint m_presentSampler = 0;
    struct SamplerFilters {
        GLint mag, min;
        bool operator==(const SamplerFilters&) const = default;
    };
    std::unordered_map<GLuint, SamplerFilters> m_samplerFilters;
    GlShaderCompiler m_shaderCompiler;
    GlEffectPrograms m_effectPrograms;
    std::array<GLuint, 2> m_blockBuffers{};
    std::array<GLuint, kMaxTextureStages> m_effectSamplers{};
    bool m_inScene = false;
    bool m_lost = false;
    bool m_backBufferInWindow = false;
    // Something was drawn into the window since the back buffer was made.
    bool m_windowDrawn = false;
    // Clip space has its origin at the top, as the window is drawn.
    bool m_topOrigin = false;
    GlSurface* m_backBuffer = nullptr;
    GlSurface* m_autoDepthStencil = nullptr;
    std::array<GlSurface*, kMaxRenderTargets> m_renderTargets{};
    GlSurface* m_depthStencil = nullptr;
    Viewport m_viewport{};
    GlBoundTargets m_boundTargets;
    GlDeferredDepth m_deferredDepth;
    std::array<Texture*, kMaxTextureStages> m_textures{};
    StreamSources m_streams{};
    GlVertexLayout m_layout;
    const Effect* m_effect = nullptr;
};

}  // namespace gfx
