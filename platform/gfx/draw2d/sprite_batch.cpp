/*
 * Gathers draws between Begin and End as records and passes them on together, sorted if the flags
 * ask. In screen space Draw places its record at once; in object space it notes the transform and
 * points in m_sceneDraws, and PlaceInScene works out the record at End. m_sceneDraws runs in step
 * with m_batch, so it has to be used before Sort reorders the records. ReleaseTextures empties
 * both lists when a batch ends, is lost or is destroyed.
 */
#include "platform/gfx/draw2d/sprite_batch.h"

#include <algorithm>
#include <unordered_map>

#include "platform/gfx/device/device.h"
#include "platform/gfx/device/render_state.h"
#include "platform/gfx/math/math_vector_transform.h"
#include "platform/gfx/resources/texture.h"

namespace gfx {

namespace {

Vec4 Row(const Matrix& m, int row) { return Vec4{m.m[row][0], m.m[row][1], m.m[row][2], m.m[row][3]}; }

// Where the rectangle starts and how its sides run, from the point of its top-left corner.
void PlaceThrough(const Matrix& m, const Vec3& corner, SpriteBatch::DrawRecord* record) {
    // Vectors are rows, so rows 0 and 1 are the steps for one unit right and one down, and row 3
    // is the translation. With a translation of (10, 20), the corner (5, 5, 0) gives the origin
    // (15, 25, 0, 1), and a point s right and t down lies at origin + s * across + t * down.
    record->across = Row(m, 0);
    record->down = Row(m, 1);
    const Vec4 deep = Row(m, 2);
    const Vec4 moved = Row(m, 3);
    // Vec3Transform's sums, in its order, four components at a time.
    const auto times = [](float s, const Vec4& v) { return Vec4{s * v.x, s * v.y, s * v.z, s * v.w}; };
    const auto plus = [](const Vec4& a, const Vec4& b) { return Vec4{a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; };
    record->origin =
        plus(plus(plus(times(corner.x, record->across), times(corner.y, record->down)), times(corner.z, deep)), moved);
}

}  // namespace

SpriteBatch::SpriteBatch() : m_transform(MatrixIdentity()), m_world(MatrixIdentity()), m_view(MatrixIdentity()) {}

SpriteBatch::~SpriteBatch() { ReleaseTextures(); }

os::Result SpriteBatch::Begin(uint32_t flags) {
    if (m_open) return os::D3DERR_INVALIDCALL;
    m_open = true;
    m_flags = flags;
    // Cleared for each batch, so that End does not restore blend factors saved by an earlier one.
    m_blendSaved = false;
    Device* device = StateDevice();
    if (device == nullptr || (flags & kSpriteAlphaBlend) == 0 || (flags & kSpriteDoNotModifyRenderState) != 0) {
        return os::S_OK;
    }
    // With this flag the factors are still set below, but they stay on the device after End.
    if ((flags & kSpriteDoNotSaveState) == 0) {
        device->GetRenderState(RenderState::SrcBlend, &m_savedSourceBlend);
        device->GetRenderState(RenderState::DestBlend, &m_savedDestinationBlend);
        m_blendSaved = true;
    }
    device->SetRenderState(RenderState::SrcBlend, static_cast<uint32_t>(Blend::SrcAlpha));
    device->SetRenderState(RenderState::DestBlend, static_cast<uint32_t>(Blend::InvSrcAlpha));
    return os::S_OK;
}

os::Result SpriteBatch::End() {
    if (!m_open) return os::D3DERR_INVALIDCALL;
    // The batch closes even outside a scene: its draws are then dropped, while the textures are
    // still released and the blend factors put back.
    m_open = false;
    const bool inScene = IsDeviceInScene();
    if (inScene) {
        // Has to come before Sort, which needs the keys worked out here and breaks the pairing
        // with m_sceneDraws.
        if ((m_flags & kSpriteObjectSpace) != 0) PlaceInScene();
        Sort();
        DrawSorted(m_batch);
    }
    ReleaseTextures();
    if (Device* device = StateDevice(); device != nullptr && m_blendSaved) {
        device->SetRenderState(RenderState::SrcBlend, m_savedSourceBlend);
        device->SetRenderState(RenderState::DestBlend, m_savedDestinationBlend);
    }
    return inScene ? os::S_OK : os::D3DERR_INVALIDCALL;
}

SpriteBlend SpriteBatch::BatchBlend() const {
    if ((m_flags & kSpriteAlphaBlend) == 0) return SpriteBlend::Replace;
    const Device* device = StateDevice();
    if (device == nullptr) return SpriteBlend::Alpha;
    uint32_t source = 0;
    uint32_t destination = 0;
    // The factors are read from the device, not deduced from the flags, since they can be changed
    // after Begin or left to the caller by kSpriteDoNotModifyRenderState.
    device->GetRenderState(RenderState::SrcBlend, &source);
    device->GetRenderState(RenderState::DestBlend, &destination);
    const bool copies = source == static_cast<uint32_t>(Blend::One) && destination == static_cast<uint32_t>(Blend::Zero);
    return copies ? SpriteBlend::CopyWhereVisible : SpriteBlend::Alpha;
}

os::Result SpriteBatch::SetTransform(const Matrix& transform) {
    m_transform = transform;
    return os::S_OK;
}

os::Result SpriteBatch::GetTransform(Matrix* transform) const {
    if (transform == nullptr) return os::D3DERR_INVALIDCALL;
    *transform = m_transform;
    return os::S_OK;
}

os::Result SpriteBatch::SetWorldViewLH(const Matrix* world, const Matrix* view) {
    if (world) m_world = *world;
    if (view) m_view = *view;
    return os::S_OK;
}

os::Result SpriteBatch::Draw(Texture* texture, const Rect* source, const Vec3* centre, const Vec3* position,
                             uint32_t colour) {
    if (!m_open || texture == nullptr) return os::D3DERR_INVALIDCALL;
    DrawRecord& record = m_batch.emplace_back();
    record.texture = texture;
    if (source) {
        record.source = *source;
    } else {
        SurfaceDesc desc;
        if (os::Failed(texture->GetLevelDesc(0, &desc))) {
            // The record is taken back before a scene draw is added or a reference taken, so the
            // two lists keep the same length.
            m_batch.pop_back();
            return os::D3DERR_INVALIDCALL;
        }
        record.source = Rect{0, 0, static_cast<int32_t>(desc.width), static_cast<int32_t>(desc.height)};
    }
    record.colour = colour;
    const Vec3 at = position ? *position : Vec3{};
    const Vec3 offset = centre ? *centre : Vec3{};
    // The centre is taken off before the transform: position (100, 50) and centre (16, 16) give
    // the corner (84, 34), which a scale by 2 then moves to (168, 68).
    const Vec3 corner{at.x - offset.x, at.y - offset.y, at.z - offset.z};
    if ((m_flags & kSpriteObjectSpace) != 0) {
        // Placing waits for End because it uses the world, view and projection the device has
        // then.
        m_sceneDraws.push_back(SceneDraw{m_transform, corner, at});
    } else {
        PlaceThrough(m_transform, corner, &record);
        if (SortsByDepth()) {
            const auto& r = m_transform.m;
            // The z of the position, not of the corner, so the centre does not affect the order. A
            // z of 0.2 moved by 0.5 gives the key 0.7.
            record.sortKey = at.x * r[0][2] + at.y * r[1][2] + at.z * r[2][2] + r[3][2];
        }
    }
    // Taken last, when the draw can no longer fail. With the flag set, the caller has to keep the
    // texture alive until the batch ends.
    if ((m_flags & kSpriteDoNotAddRefTexture) == 0) texture->AddRef();
    return os::S_OK;
}

os::Result SpriteBatch::OnLostDevice() {
    // An open batch is dropped undrawn, and an End after this returns D3DERR_INVALIDCALL.
    m_open = false;
    ReleaseTextures();
    return os::S_OK;
}

bool SpriteBatch::SortsByDepth() const {
    return (m_flags & (kSpriteSortDepthFrontToBack | kSpriteSortDepthBackToFront)) != 0;
}

void SpriteBatch::PlaceInScene() {
    Matrix scene = MatrixIdentity();
    if (const Device* device = StateDevice()) {
        Matrix world, view, projection;
        device->GetTransform(TransformState::World, &world);
        device->GetTransform(TransformState::View, &view);
        device->GetTransform(TransformState::Projection, &projection);
        // Row vectors take the leftmost matrix first: world, then view, then projection. Without a
        // device the scene stays the identity.
        scene = MatrixMultiply(MatrixMultiply(world, view), projection);
    }
    const bool byDepth = SortsByDepth();
    const Matrix worldView = MatrixMultiply(m_world, m_view);
    for (size_t i = 0; i < m_batch.size(); ++i) {
        const SceneDraw& draw = m_sceneDraws[i];
        PlaceThrough(MatrixMultiply(draw.transform, scene), draw.corner, &m_batch[i]);
        if (byDepth) {
            const Vec4 anchor = Vec3Transform(draw.position, draw.transform);
            // Depth is measured by the matrices given to SetWorldViewLH, not by the device's own,
            // and again at the draw's position.
            m_batch[i].sortKey = Vec3Transform(Vec3{anchor.x, anchor.y, anchor.z}, worldView).z;
        }
    }
}

void SpriteBatch::ReleaseTextures() {
    // Reads the flags the batch was opened with, so the references dropped match those Draw took.
    // Begin can replace the flags because the lists are empty by then.
    if ((m_flags & kSpriteDoNotAddRefTexture) == 0) {
        for (DrawRecord& record : m_batch) record.texture->Release();
    }
    m_batch.clear();
    m_sceneDraws.clear();
}

void SpriteBatch::KeyByTexture() {
    std::unordered_map<const Texture*, float> first;
    for (DrawRecord& record : m_batch) {
        // The key is the number of textures met before this one, and one met again keeps its key:
        // A, B, A, C get 0, 1, 0, 2.
        record.sortKey = first.try_emplace(record.texture, static_cast<float>(first.size())).first->second;
    }
}

// Depths are worked out once a draw, when it is placed; a batch already in order is left as it is.
void SpriteBatch::Sort() {
    const bool backToFront = (m_flags & kSpriteSortDepthBackToFront) != 0;
    // Depth flags win over the texture flag, and back to front wins if both depth flags are set.
    // On the texture path backToFront is false, so those keys sort upwards.
    if (!SortsByDepth()) {
        if ((m_flags & kSpriteSortTexture) == 0) return;
        KeyByTexture();
    }
    const auto before = [backToFront](const DrawRecord& a, const DrawRecord& b) {
        return backToFront ? a.sortKey > b.sortKey : a.sortKey < b.sortKey;
    };
    // Equal keys count as in order, so a batch with a single texture ends here when sorted by
    // texture.
    if (std::is_sorted(m_batch.begin(), m_batch.end(), before)) return;
    // The keys with their places are sorted, and each record then moves once, into its place.
    m_order.clear();
    for (uint32_t i = 0; i < m_batch.size(); ++i) {
        // Negating the key lets one ascending, stable sort serve both directions and keep ties in
        // draw order: depths 0.2, 0.9, 0.9 from back to front give the places 1, 2, 0.
        m_order.emplace_back(backToFront ? -m_batch[i].sortKey : m_batch[i].sortKey, i);
    }
    std::stable_sort(m_order.begin(), m_order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    m_sorted.clear();
    for (const auto& [key, place] : m_order) m_sorted.push_back(m_batch[place]);
    // The swap leaves the old order in m_sorted, which is cleared before its next use. Texture
    // references are counted by m_batch alone, so the copies need none.
    m_batch.swap(m_sorted);
}

}  // namespace gfx
