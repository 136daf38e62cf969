#include "platform/gfx/gl/gl_sprite.h"

namespace gfx {

GlSprite::GlSprite(GlDevice& device) : m_device(device) {}

bool GlSprite::IsDeviceInScene() const { return m_device.IsInScene(); }

// Two triangles of the draw's placed rectangle, with texel coordinates of the source
// rectangle in level 0 of its texture.
bool GlSprite::AddTriangles(const DrawRecord& record, const Matrix& scene, const SurfaceDesc& target,
                            std::vector<GlDevice::SpriteVertex>& out) const {
    SurfaceDesc level;
    if (os::Failed(record.texture->GetLevelDesc(0, &level))) return false;
    PlacedQuad placed{};
    if (!PlaceQuad(record, scene, target, &placed)) return false;
    GlDevice::SpriteVertex corners[4];
    for (size_t i = 0; i < placed.size(); ++i) {
        const PlacedCorner& c = placed[i];
        const float u = (static_cast<float>(record.source.left) + c.u) / static_cast<float>(level.width);
        const float v = (static_cast<float>(record.source.top) + c.v) / static_cast<float>(level.height);
        corners[i] = GlDevice::SpriteVertex{c.x, c.y, c.z, c.invW, record.colour, u, v};
    }
    out.insert(out.end(), {corners[0], corners[1], corners[2], corners[2], corners[1], corners[3]});
    return true;
}

// Consecutive draws of one texture go to the device together.
void GlSprite::DrawSorted(const std::vector<DrawRecord>& batch) {
    Surface* target = nullptr;
    if (os::Failed(m_device.GetRenderTarget(0, &target))) return;
    const SurfaceDesc desc = target->GetDesc();
    target->Release();
    const Matrix scene = SceneTransform(m_device);
    const bool blend = (Flags() & kSpriteAlphaBlend) != 0;
    std::vector<GlDevice::SpriteVertex> vertices;
    for (size_t i = 0; i < batch.size(); ++i) {
        const DrawRecord& record = batch[i];
        AddTriangles(record, scene, desc, vertices);
        const bool last = i + 1 == batch.size() || batch[i + 1].texture != record.texture;
        if (!last) continue;
        m_device.DrawSpriteTriangles(record.texture, vertices, blend);
        vertices.clear();
    }
}

}  // namespace gfx
