#pragma once
// The null device's sprite batch: at End it fills its draws into render target 0 of its
// device (see RasteriseQuad), so that pictures drawn headless can be read back; the filling
// waits until the target's pixels are read, so that logic that never looks costs nothing. Object-space
// draws go through the device's world, view and projection; a billboard is drawn as any
// object-space sprite, its turn towards the camera being the caller's transform. Nothing is
// filled outside a scene.
#include <cstdint>
#include <vector>

#include "platform/gfx/draw2d/sprite_batch.h"
#include "platform/gfx/draw2d/sprite_raster.h"

namespace gfx {

class NullDevice;

class NullSprite final : public SpriteBatch {
public:
    explicit NullSprite(NullDevice& device);

    os::Result End() override;

    // The flags and the draws, in the order they were filled, of the batch that ended last.
    uint32_t GetLastFlags() const { return m_lastFlags; }
    const std::vector<DrawRecord>& GetLastBatch() const { return m_lastBatch; }

private:
    ~NullSprite() override = default;

    bool IsDeviceInScene() const override;
    Device* StateDevice() const override;
    void DrawSorted(const std::vector<DrawRecord>& batch) override;
    struct PendingQuad {
        size_t image;
        Rect source;
        RasterQuad corners;
        uint32_t colour;
    };
    // A batch placed on its target, with its textures as they were at End.
    struct PendingQuads {
        std::vector<ArgbImage> images;
        std::vector<PendingQuad> quads;
        SpriteBlend blend = SpriteBlend::Replace;
        void Fill(PixelStore& pixels) const;
    };

    void Fill(const std::vector<DrawRecord>& batch) const;
    PendingQuads Place(const std::vector<DrawRecord>& batch, const SurfaceDesc& target) const;

    NullDevice& m_device;
    uint32_t m_lastFlags = 0;
    std::vector<DrawRecord> m_lastBatch;
};

}  // namespace gfx
