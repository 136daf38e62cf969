#pragma once
// The OpenGL device's sprite batch: at End it draws its quads, sorted by depth when asked,
// placed as the null device's sprites place them (object-space draws through the device's
// world, view and projection onto render target 0), so that both give the same pixels.
#include <cstdint>
#include <vector>

#include "platform/gfx/draw2d/sprite_batch.h"
#include "platform/gfx/gl/gl_device.h"

namespace gfx {

class GlSprite final : public SpriteBatch {
public:
    explicit GlSprite(GlDevice& device);

private:
    ~GlSprite() override = default;

    bool IsDeviceInScene() const override;
    Device* StateDevice() const override { return &m_device; }
    void DrawSorted(const std::vector<DrawRecord>& batch) override;
    // The four corners of the draw's quad into out; the texture's level 0 is level. False, with
    // nothing written, when the quad is not drawn.
    bool AddQuad(const DrawRecord& record, const SurfaceDesc& target, const SurfaceDesc& level,
                 GlDevice::SpriteVertex* out) const;

    GlDevice& m_device;
    // Kept from batch to batch, so that a frame's sprites allocate nothing; as many as the
    // largest batch's corners.
    std::vector<GlDevice::SpriteVertex> m_vertices;
};

}  // namespace gfx
