/*
 * Turns an ended sprite batch into pixels on render target 0 of the null device, in two stages.
 * The first decodes the textures and places the quads at once; the second rasterises them when the
 * target's pixel store runs the deferred work. Everything the second stage needs is held in one
 * PendingQuads object, because textures and transforms may have changed by then. The flags and
 * draws of the last batch are kept beside this for callers to inspect.
 */
#include "platform/gfx/null/null_sprite.h"

#include <map>
#include <memory>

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
        // A format that cannot be decoded leaves the image empty, and the surface is still
        // released below.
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

// Keeps a plain reference, so the device must outlive the sprite.
NullSprite::NullSprite(NullDevice& device) : m_device(device) {}

os::Result NullSprite::End() {
    // Clearing before the base End keeps an earlier batch from showing through when the new one
    // has no draws. A call with no batch open leaves the last record alone.
    if (IsOpen()) {
        m_lastFlags = Flags();
        m_lastBatch.clear();
    }
    return SpriteBatch::End();
}

bool NullSprite::IsDeviceInScene() const { return m_device.IsInScene(); }

Device* NullSprite::StateDevice() const { return &m_device; }

void NullSprite::DrawSorted(const std::vector<DrawRecord>& batch) {
    Fill(batch);
    m_lastBatch = batch;
}

// The quads are placed and their textures read now, as they are at End; filling them waits
// until the target's pixels are looked at.
void NullSprite::Fill(const std::vector<DrawRecord>& batch) const {
    Surface* surface = nullptr;
    if (os::Failed(m_device.GetRenderTarget(0, &surface))) return;
    if (auto* target = dynamic_cast<NullSurface*>(surface)) {
        // Shared ownership lets copies of the callback use one set of decoded images. The callback
        // captures neither the sprite nor its textures, so it does not depend on their lifetime.
        auto fills = std::make_shared<PendingQuads>(Place(batch, target->GetDesc()));
        target->Pixels().Defer([fills](PixelStore& pixels) { fills->Fill(pixels); });
    }
    surface->Release();
}

NullSprite::PendingQuads NullSprite::Place(const std::vector<DrawRecord>& batch, const SurfaceDesc& target) const {
    PendingQuads pending;
    pending.blend = BatchBlend();
    // Decodes each texture once per batch and refers to it by index: textures A, B, A give two
    // images and the indices 0, 1, 0.
    std::map<Texture*, size_t> imageOf;
    for (const DrawRecord& record : batch) {
        auto found = imageOf.find(record.texture);
        if (found == imageOf.end()) {
            found = imageOf.emplace(record.texture, pending.images.size()).first;
            pending.images.push_back(DecodeLevel0(record.texture));
        }
        PlacedQuad placed{};
        // A quad that cannot be placed is dropped, but its image stays in the list so that the
        // other indices remain right.
        if (PlaceQuad(record, target, &placed)) {
            pending.quads.push_back(PendingQuad{found->second, record.source, ToRaster(placed), record.colour});
        }
    }
    return pending;
}

void NullSprite::PendingQuads::Fill(PixelStore& pixels) const {
    // Keeps the order of the batch, since a later quad may blend with what an earlier one left.
    for (const PendingQuad& quad : quads) {
        RasteriseQuad(pixels, images[quad.image], quad.source, quad.corners, quad.colour, blend);
    }
}

}  // namespace gfx
