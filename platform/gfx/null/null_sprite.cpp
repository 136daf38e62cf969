#include "platform/gfx/null/null_sprite.h"

#include <map>

#include "platform/gfx/draw2d/sprite_raster.h"
#include "platform/gfx/null/null_device.h"

namespace gfx {

namespace {

// Level 0 of a texture of the null device, in ARGB; empty for any other texture.
ArgbImage DecodeLevel0(Texture* texture) {
    Surface* surface = nullptr;
    if (os::Failed(texture->GetSurfaceLevel(0, &surface))) return {};
    ArgbImage image;
    if (auto* level = dynamic_cast<NullSurface*>(surface)) {
        PixelStore& pixels = level->Pixels();
        const SurfaceDesc& desc = pixels.Desc();
        if (CanDecodeToArgb(desc.format)) {
            image = DecodeToArgb(desc.format, pixels.Row(0), pixels.Pitch(), desc.width, desc.height);
        }
    }
    surface->Release();
    return image;
}

RasterQuad ToRaster(const SpriteBatch::PlacedQuad& placed) {
    RasterQuad quad{};
    for (size_t i = 0; i < quad.size(); ++i) {
        const SpriteBatch::PlacedCorner& corner = placed[i];
        quad[i] = RasterVertex{corner.x, corner.y, corner.invW, corner.u, corner.v};
    }
    return quad;
}

}  // namespace

NullSprite::NullSprite(NullDevice& device) : m_device(device) {}

os::Result NullSprite::End() {
    if (IsOpen()) {
        m_lastFlags = Flags();
        m_lastBatch.clear();
    }
    return SpriteBatch::End();
}

bool NullSprite::IsDeviceInScene() const { return m_device.IsInScene(); }

void NullSprite::DrawSorted(const std::vector<DrawRecord>& batch) {
    Fill(batch);
    m_lastBatch = batch;
}

void NullSprite::Fill(const std::vector<DrawRecord>& batch) const {
    Surface* surface = nullptr;
    if (os::Failed(m_device.GetRenderTarget(0, &surface))) return;
    auto* target = dynamic_cast<NullSurface*>(surface);
    const Matrix scene = SceneTransform(m_device);
    std::map<Texture*, ArgbImage> images;
    for (const DrawRecord& record : batch) {
        if (target == nullptr) break;
        auto found = images.find(record.texture);
        if (found == images.end()) found = images.emplace(record.texture, DecodeLevel0(record.texture)).first;
        PlacedQuad placed{};
        if (PlaceQuad(record, scene, target->GetDesc(), &placed)) {
            RasteriseQuad(target->Pixels(), found->second, record.source, ToRaster(placed), record.colour,
                          (Flags() & kSpriteAlphaBlend) != 0);
        }
    }
    surface->Release();
}

}  // namespace gfx
