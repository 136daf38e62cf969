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
    void DrawSorted(const std::vector<DrawRecord>& batch) override;
    bool AddTriangles(const DrawRecord& record, const Matrix& scene, const SurfaceDesc& target,
                      std::vector<GlDevice::SpriteVertex>& out) const;

    GlDevice& m_device;
};

}  // namespace gfx
