#pragma once
// A device that draws nothing: it keeps its state and the pixels of its resources in memory
// and counts what it was asked to do, so that logic tests and headless runs can observe the
// frames. Clears fill render target 0 and the depth buffer.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/gfx/device/device.h"
#include "platform/gfx/device/device_rules.h"
#include "platform/gfx/device/device_streams.h"
#include "platform/gfx/device/state_keeping_device.h"
#include "platform/gfx/resources/null_resources.h"

namespace gfx {

class NullDevice final : public StateKeepingDevice {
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

    // One DrawPrimitive or DrawPrimitiveUP: its vertices as they were read, in the format
    // (fvf 0 with a declaration) and inside the effect pass (null for none) of the draw.
    struct DrawCall {
        PrimitiveType type = PrimitiveType::PointList;
        uint32_t primitiveCount = 0;
        uint32_t fvf = 0;
        uint32_t stride = 0;
        std::vector<uint8_t> vertices;
        VertexDeclaration declaration;
        const Effect* effect = nullptr;
        int32_t pass = -1;
        uint32_t stageZeroColourOperation = 0;  // TextureStageState::ColourOperation of stage 0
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
    // The effect whose pass is active; null outside a pass.
    const Effect* GetActiveEffect() const { return m_effect; }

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
    void CreateOwnSurfaces();
    void ReleaseOwnSurfaces();
    bool AreOwnSurfacesFree() const;
    void ClearTarget(uint32_t colour);
    void ClearDepth(uint32_t flags, float z, uint32_t stencil);
    void UnbindAll();
    void ResetViewportToTarget();
    os::Result RecordDraw(PrimitiveType type, uint32_t primitiveCount, const uint8_t* vertices, uint32_t stride);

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
    std::array<Texture*, kMaxTextureStages> m_textures{};
    StreamSources m_streams{};
    uint32_t m_fvf = 0;
    VertexDeclaration m_declaration;
    const Effect* m_effect = nullptr;
    std::vector<DrawCall> m_drawLog;
};

}  // namespace gfx
