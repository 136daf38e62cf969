#include "platform/gfx/gl/gl_sprite.h"

#include <cstddef>
#include <cstring>

namespace gfx {

GlSprite::GlSprite(GlDevice& device) : m_device(device) {}

bool GlSprite::IsDeviceInScene() const { return m_device.IsInScene(); }

// The placed rectangle, with texel coordinates of the source rectangle in level 0, into out.
bool GlSprite::AddQuad(const DrawRecord& record, const SurfaceDesc& target, const SurfaceDesc& level,
                       GlDevice::SpriteVertex* out) const {
    PlacedQuad placed;
    if (!PlaceQuad(record, target, &placed)) return false;
    // The corners share two columns and two rows of texels: left and right, top and bottom.
    const auto left = static_cast<float>(record.source.left);
    const auto top = static_cast<float>(record.source.top);
    const auto width = static_cast<float>(level.width);
    const auto height = static_cast<float>(level.height);
    const float u[2] = {(left + placed[0].u) / width, (left + placed[1].u) / width};
    const float v[2] = {(top + placed[0].v) / height, (top + placed[2].v) / height};
    for (size_t i = 0; i < placed.size(); ++i) {
        GlDevice::SpriteVertex& vertex = out[i];
        // x, y, z and 1 / w lie alike in both: one copy.
        static_assert(offsetof(PlacedCorner, invW) == offsetof(GlDevice::SpriteVertex, rhw));
        std::memcpy(&vertex.x, &placed[i].x, offsetof(PlacedCorner, invW) + sizeof(float));
        vertex.colour = record.colour;
        vertex.u = u[i & 1];
        vertex.v = v[i >> 1];
    }
    return true;
}

// Consecutive draws of one texture go to the device together.
void GlSprite::DrawSorted(const std::vector<DrawRecord>& batch) {
    Surface* target = nullptr;
    if (os::Failed(m_device.GetRenderTarget(0, &target))) return;
    const SurfaceDesc desc = target->GetDesc();
    target->Release();
    const SpriteBlend blend = BatchBlend();
    // Grown, never shrunk: the vertices are written over, not cleared.
    if (m_vertices.size() < batch.size() * 4) m_vertices.resize(batch.size() * 4);
    for (size_t first = 0; first < batch.size();) {
        Texture* texture = batch[first].texture;
        size_t end = first;
        while (end < batch.size() && batch[end].texture == texture) ++end;
        SurfaceDesc level;
        if (os::Succeeded(texture->GetLevelDesc(0, &level))) {
            GlDevice::SpriteVertex* out = m_vertices.data();
            for (size_t i = first; i < end; ++i) {
                if (AddQuad(batch[i], desc, level, out)) out += 4;
            }
            m_device.DrawSpriteQuads(texture, {m_vertices.data(), out}, blend);
        }
        first = end;
    }
}

}  // namespace gfx
