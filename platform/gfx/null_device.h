#pragma once
// A device that draws nothing: it keeps its state and the pixels of its resources in memory
// and counts what it was asked to do, so that logic tests and headless runs can observe the
// frames. Clears fill render target 0 and the depth buffer.
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/gfx/device.h"
#include "platform/gfx/null_resources.h"

namespace gfx {

class NullDevice final : public Device {
public:
    struct Counters {
        uint32_t scenesBegun = 0;
        uint32_t scenesEnded = 0;
        uint32_t clears = 0;
        uint32_t presents = 0;
        uint32_t resets = 0;
        uint32_t draws = 0;
        uint32_t primitives = 0;
    };

    // One DrawPrimitive or DrawPrimitiveUP: its vertices as they were read.
    struct DrawCall {
        PrimitiveType type = PrimitiveType::PointList;
        uint32_t primitiveCount = 0;
        uint32_t fvf = 0;
        uint32_t stride = 0;
        std::vector<uint8_t> vertices;
    };

    struct ClearCall {
        uint32_t flags = 0;
        uint32_t colour = 0;
        float z = 0.0f;
        uint32_t stencil = 0;
    };

    NullDevice(const Caps& caps, const PresentParameters& parameters,
               uint32_t behaviourFlags = kCreateHardwareVertexProcessing);
    ~NullDevice() override;
    NullDevice(const NullDevice&) = delete;
    NullDevice& operator=(const NullDevice&) = delete;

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

    os::Result SetTransform(TransformState state, const Matrix& matrix) override;
    os::Result GetTransform(TransformState state, Matrix* matrix) const override;

    os::Result SetLight(uint32_t index, const Light& light) override;
    os::Result GetLight(uint32_t index, Light* light) const override;
    os::Result LightEnable(uint32_t index, bool enable) override;
    os::Result GetLightEnable(uint32_t index, bool* enabled) const override;

    os::Result SetMaterial(const MaterialColours& material) override;
    os::Result GetMaterial(MaterialColours* material) const override;

    os::Result SetRenderState(RenderState state, uint32_t value) override;
    os::Result GetRenderState(RenderState state, uint32_t* value) const override;
    os::Result SetTexture(uint32_t stage, Texture* texture) override;
    os::Result SetSamplerState(uint32_t sampler, SamplerState state, uint32_t value) override;
    os::Result GetSamplerState(uint32_t sampler, SamplerState state, uint32_t* value) const override;

    os::Result SetSoftwareVertexProcessing(bool software) override;
    bool GetSoftwareVertexProcessing() const override { return m_softwareVertexProcessing; }

    os::Result CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool,
                                  VertexBuffer** buffer) override;
    os::Result SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offset, uint32_t stride) override;
    os::Result SetFVF(uint32_t fvf) override;
    os::Result DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) override;
    os::Result DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertices,
                               uint32_t stride) override;

    // Sprites of the null device fill the pixels of render target 0 (see NullSprite).
    os::Result CreateSprite(Sprite** sprite) override;

    // Acts as a device whose display was taken away: Present fails as lost until Reset.
    void SimulateLoss() { m_lost = true; }

    const Counters& GetCounters() const { return m_counters; }
    const ClearCall& GetLastClear() const { return m_lastClear; }
    // The draws since the last BeginScene.
    const std::vector<DrawCall>& GetDrawLog() const { return m_drawLog; }
    bool IsInScene() const { return m_inScene; }
    // Textures and surfaces made by this device and not yet destroyed, apart from the
    // back buffer and the depth buffer of its own.
    const ResourceCounts& GetLiveResources() const { return *m_ledger; }

private:
    struct LightSlot {
        Light light;
        bool enabled = false;
    };

    void CreateOwnSurfaces();
    void ReleaseOwnSurfaces();
    bool AreOwnSurfacesFree() const;
    void ClearTarget(uint32_t colour);
    void ClearDepth(uint32_t flags, float z, uint32_t stencil);
    void UnbindAll();
    void ResetViewportToTarget();
    os::Result RecordDraw(PrimitiveType type, uint32_t primitiveCount, const uint8_t* vertices, uint32_t stride);

    struct StreamSource {
        VertexBuffer* buffer = nullptr;
        uint32_t offset = 0;
        uint32_t stride = 0;
    };

    Caps m_caps;
    PresentParameters m_parameters;
    Counters m_counters;
    ClearCall m_lastClear;
    bool m_inScene = false;
    bool m_lost = false;
    ResourceLedger m_ledger;
    NullSurface* m_backBuffer = nullptr;
    NullSurface* m_autoDepthStencil = nullptr;
    std::array<NullSurface*, kMaxRenderTargets> m_renderTargets{};
    NullSurface* m_depthStencil = nullptr;
    uint32_t m_behaviourFlags;
    bool m_softwareVertexProcessing;
    Viewport m_viewport{};
    MaterialColours m_material;
    std::array<Matrix, 3> m_transforms{};
    std::map<uint32_t, LightSlot> m_lights;
    std::map<RenderState, uint32_t> m_renderStates;
    std::map<std::pair<uint32_t, SamplerState>, uint32_t> m_samplerStates;
    std::array<Texture*, kMaxTextureStages> m_textures{};
    std::array<StreamSource, kMaxStreams> m_streams{};
    uint32_t m_fvf = 0;
    std::vector<DrawCall> m_drawLog;
};

// Whether a device could be made with these parameters: a sized back buffer of a known format.
bool ArePresentParametersValid(const PresentParameters& parameters);

}  // namespace gfx
