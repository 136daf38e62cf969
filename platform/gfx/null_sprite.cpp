/*
 * Collects sprite draws between Begin and End and paints them in one go. Draw copies its arguments
 * and the current transform into m_batch; End, when inside a scene, sorts the batch, fills it and
 * keeps a copy for inspection, and then empties it in either case. The flags given to Begin decide
 * sorting, projection, blending and texture references, so they stay fixed until the batch has
 * been emptied. The free functions turn a record into a screen quad and a texture into an ARGB
 * image, the two inputs that RasteriseQuad needs.
 */
#include "platform/gfx/null_sprite.h"

#include <algorithm>
#include <map>

#include "platform/gfx/math_vector_transform.h"
#include "platform/gfx/null_device.h"
#include "platform/gfx/sprite_raster.h"

namespace gfx {

namespace {

// Level 0 of a texture of the null device, in ARGB; empty for any other texture.
ArgbImage DecodeLevel0(Texture* texture) {
    Surface* surface = nullptr;
    if (os::Failed(texture->GetSurfaceLevel(0, &surface))) return {};
    ArgbImage image;
    if (auto* level = dynamic_cast<NullSurface*>(surface)) {
        PixelStore& pixels = level->Pixels();
        // Asking for row 0 also runs fills that were put off on this surface, so a texture that
        // was rendered to is decoded with its finished picture.
        const SurfaceDesc& desc = pixels.Desc();
        if (CanDecodeToArgb(desc.format)) {
            image = DecodeToArgb(desc.format, pixels.Row(0), pixels.Pitch(), desc.width, desc.height);
        }
    }
    // Balances the reference GetSurfaceLevel gave out, and so must run even when the cast or the
    // format check left the image empty.
    surface->Release();
    return image;
}

// Where a point of the draw lands on a target of width x height; false behind the eye.
bool Place(const Vec3& point, const Matrix& toTarget, bool objectSpace, float width, float height,
           RasterVertex* vertex) {
    const Vec4 clip = Vec3Transform(point, toTarget);
    // Without the object-space flag the transformed x and y already are target pixels; invW of 1
    // marks the corner as having no perspective.
    if (!objectSpace) {
        vertex->x = clip.x;
        vertex->y = clip.y;
        vertex->invW = 1.0f;
        return true;
    }
    // The small positive limit also keeps the division below away from zero.
    if (clip.w <= 1e-6f) return false;
    vertex->invW = 1.0f / clip.w;
    // Maps -1..1 to 0..width: a projected x of 0.5 on a 640 wide target gives 1.5 * 0.5 * 640 =
    // 480. The y below is flipped, since clip space points up and rows count down.
    vertex->x = (clip.x * vertex->invW + 1.0f) * 0.5f * width;
    vertex->y = (1.0f - clip.y * vertex->invW) * 0.5f * height;
    return true;
}

// The corners of the draw's rectangle, each offset by its centre and moved to its position.
bool PlaceQuad(const NullSprite::DrawRecord& record, const Matrix& toTarget, bool objectSpace, float width,
               float height, RasterQuad* quad) {
    const float w = static_cast<float>(RectWidth(record.source));
    const float h = static_cast<float>(RectHeight(record.source));
    // Corners run top left, top right, bottom left, bottom right, in texels relative to the source
    // rectangle; the same pairs serve as u and v.
    const float corners[4][2] = {{0.0f, 0.0f}, {w, 0.0f}, {0.0f, h}, {w, h}};
    for (int i = 0; i < 4; ++i) {
        // With centre (16, 16) and position (100, 50), the top right corner of a 32 x 32 source
        // lands at (116, 34) before the transform.
        const Vec3 local{corners[i][0] - record.centre.x + record.position.x,
                         corners[i][1] - record.centre.y + record.position.y, record.position.z - record.centre.z};
        // One corner behind the eye drops the whole sprite; it is not clipped.
        if (!Place(local, toTarget, objectSpace, width, height, &(*quad)[i])) return false;
        (*quad)[i].u = corners[i][0];
        (*quad)[i].v = corners[i][1];
    }
    return true;
}

}  // namespace

NullSprite::NullSprite(NullDevice& device)
    : m_device(device), m_transform(MatrixIdentity()), m_world(MatrixIdentity()), m_view(MatrixIdentity()) {}

// A sprite destroyed in the middle of a batch still holds the references its draws took.
NullSprite::~NullSprite() { ReleaseTextures(); }

uint32_t NullSprite::Release() {
    // The count is copied first because the member is gone once the object is deleted.
    const uint32_t left = --m_refs;
    if (left == 0) delete this;
    return left;
}

os::Result NullSprite::Begin(uint32_t flags) {
    if (m_open) return os::D3DERR_INVALIDCALL;
    m_open = true;
    m_flags = flags;
    return os::S_OK;
}

os::Result NullSprite::End() {
    if (!m_open) return os::D3DERR_INVALIDCALL;
    m_open = false;
    // Outside a scene the batch is still closed and its textures given back, but nothing is
    // filled, the last batch becomes empty and the call reports failure.
    const bool inScene = m_device.IsInScene();
    if (inScene) {
        SortByDepth();
        Fill();
    }
    m_lastFlags = m_flags;
    // Copied after the sort and before ReleaseTextures clears m_batch, so the copy shows the fill
    // order.
    m_lastBatch = inScene ? m_batch : std::vector<DrawRecord>{};
    ReleaseTextures();
    return inScene ? os::S_OK : os::D3DERR_INVALIDCALL;
}

os::Result NullSprite::SetTransform(const Matrix& transform) {
    m_transform = transform;
    return os::S_OK;
}

os::Result NullSprite::GetTransform(Matrix* transform) const {
    if (transform == nullptr) return os::D3DERR_INVALIDCALL;
    *transform = m_transform;
    return os::S_OK;
}

os::Result NullSprite::SetWorldViewLH(const Matrix* world, const Matrix* view) {
    if (world) m_world = *world;
    if (view) m_view = *view;
    return os::S_OK;
}

os::Result NullSprite::Draw(Texture* texture, const Rect* source, const Vec3* centre, const Vec3* position,
                            uint32_t colour) {
    if (!m_open || texture == nullptr) return os::D3DERR_INVALIDCALL;
    DrawRecord record;
    record.texture = texture;
    if (source) {
        record.source = *source;
    } else {
        // Without a source rectangle the whole of level 0 is drawn. A failure here returns before
        // a reference is taken or a record is stored.
        SurfaceDesc desc;
        if (os::Failed(texture->GetLevelDesc(0, &desc))) return os::D3DERR_INVALIDCALL;
        record.source = Rect{0, 0, static_cast<int32_t>(desc.width), static_cast<int32_t>(desc.height)};
    }
    record.centre = centre ? *centre : Vec3{};
    record.position = position ? *position : Vec3{};
    record.colour = colour;
    // Stored per draw, so a later SetTransform affects only the draws that follow it.
    record.transform = m_transform;
    // ReleaseTextures tests the same flag; the two must agree or the texture's count goes out of
    // balance.
    if ((m_flags & kSpriteDoNotAddRefTexture) == 0) texture->AddRef();
    m_batch.push_back(record);
    return os::S_OK;
}

// Abandons an open batch unfilled. A following End fails, while a new Begin is accepted; the
// record of the last ended batch stays.
os::Result NullSprite::OnLostDevice() {
    m_open = false;
    ReleaseTextures();
    return os::S_OK;
}

void NullSprite::ReleaseTextures() {
    if ((m_flags & kSpriteDoNotAddRefTexture) == 0) {
        for (DrawRecord& record : m_batch) record.texture->Release();
    }
    m_batch.clear();
}

// Depth is taken at the sprite's position alone, ignoring its centre and size. Object-space
// sprites are carried on into view space through the matrices from SetWorldViewLH, which are
// identity until set.
float NullSprite::DepthOf(const DrawRecord& record) const {
    const Vec4 anchor = Vec3Transform(record.position, record.transform);
    if ((m_flags & kSpriteObjectSpace) == 0) return anchor.z;
    return Vec3Transform(Vec3{anchor.x, anchor.y, anchor.z}, MatrixMultiply(m_world, m_view)).z;
}

void NullSprite::SortByDepth() {
    const bool frontToBack = (m_flags & kSpriteSortDepthFrontToBack) != 0;
    const bool backToFront = (m_flags & kSpriteSortDepthBackToFront) != 0;
    if (!frontToBack && !backToFront) return;
    // Stability keeps sprites of equal depth in call order: depths 5, 2, 5 sorted front to back
    // give 2, then the first 5, then the second. Front to back wins when both flags are set.
    std::stable_sort(m_batch.begin(), m_batch.end(), [&](const DrawRecord& a, const DrawRecord& b) {
        return frontToBack ? DepthOf(a) < DepthOf(b) : DepthOf(a) > DepthOf(b);
    });
}

void NullSprite::Fill() const {
    Surface* surface = nullptr;
    if (os::Failed(m_device.GetRenderTarget(0, &surface))) return;
    auto* target = dynamic_cast<NullSurface*>(surface);
    const bool objectSpace = (m_flags & kSpriteObjectSpace) != 0;
    Matrix scene = MatrixIdentity();
    if (objectSpace) {
        // Read once at End, so one set of device matrices applies to the whole batch, whatever was
        // set while the draws were collected.
        Matrix world, view, projection;
        m_device.GetTransform(TransformState::World, &world);
        m_device.GetTransform(TransformState::View, &view);
        m_device.GetTransform(TransformState::Projection, &projection);
        scene = MatrixMultiply(MatrixMultiply(world, view), projection);
    }
    // Each texture is decoded once per fill however many draws use it; an empty result is
    // remembered too.
    std::map<Texture*, ArgbImage> images;
    for (const DrawRecord& record : m_batch) {
        if (target == nullptr) break;
        auto found = images.find(record.texture);
        if (found == images.end()) found = images.emplace(record.texture, DecodeLevel0(record.texture)).first;
        RasterQuad quad{};
        const SurfaceDesc desc = target->GetDesc();
        // The record's own transform comes first in the product, then the scene's, the order in
        // which DepthOf applies them as well.
        if (PlaceQuad(record, MatrixMultiply(record.transform, scene), objectSpace, static_cast<float>(desc.width),
                      static_cast<float>(desc.height), &quad)) {
            RasteriseQuad(target->Pixels(), found->second, record.source, quad, record.colour,
                          (m_flags & kSpriteAlphaBlend) != 0);
        }
    }
    surface->Release();
}

}  // namespace gfx
