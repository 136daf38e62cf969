#include "platform/gfx/draw2d/sprite_batch.h"

#include <algorithm>
#include <unordered_map>

#include "platform/gfx/device/device.h"
#include "platform/gfx/device/render_state.h"
#include "platform/gfx/math/math_vector_transform.h"
#include "platform/gfx/resources/texture.h"

namespace gfx {

namespace {

// Where a point of the draw lands on a target of width x height, from where its transform
// takes it; false behind the eye.
bool Place(const Vec4& clip, bool objectSpace, float width, float height, SpriteBatch::PlacedCorner* corner) {
    if (!objectSpace) {
        corner->x = clip.x;
        corner->y = clip.y;
        corner->z = clip.z;
        corner->invW = 1.0f;
        return true;
    }
    if (clip.w <= 1e-6f) return false;
    corner->invW = 1.0f / clip.w;
    corner->x = (clip.x * corner->invW + 1.0f) * 0.5f * width;
    corner->y = (1.0f - clip.y * corner->invW) * 0.5f * height;
    corner->z = clip.z * corner->invW;
    return true;
}

}  // namespace

SpriteBatch::SpriteBatch() : m_transform(MatrixIdentity()), m_world(MatrixIdentity()), m_view(MatrixIdentity()) {}

SpriteBatch::~SpriteBatch() { ReleaseTextures(); }

os::Result SpriteBatch::Begin(uint32_t flags) {
    if (m_open) return os::D3DERR_INVALIDCALL;
    m_open = true;
    m_flags = flags;
    m_blendSaved = false;
    Device* device = StateDevice();
    if (device == nullptr || (flags & kSpriteAlphaBlend) == 0 || (flags & kSpriteDoNotModifyRenderState) != 0) {
        return os::S_OK;
    }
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
    m_open = false;
    const bool inScene = IsDeviceInScene();
    if (inScene) {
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
    DrawRecord record;
    record.texture = texture;
    if (source) {
        record.source = *source;
    } else {
        SurfaceDesc desc;
        if (os::Failed(texture->GetLevelDesc(0, &desc))) return os::D3DERR_INVALIDCALL;
        record.source = Rect{0, 0, static_cast<int32_t>(desc.width), static_cast<int32_t>(desc.height)};
    }
    record.centre = centre ? *centre : Vec3{};
    record.position = position ? *position : Vec3{};
    record.colour = colour;
    record.transform = m_transform;
    if ((m_flags & kSpriteDoNotAddRefTexture) == 0) texture->AddRef();
    m_batch.push_back(record);
    return os::S_OK;
}

os::Result SpriteBatch::OnLostDevice() {
    m_open = false;
    ReleaseTextures();
    return os::S_OK;
}

Matrix SpriteBatch::SceneTransform(const Device& device) const {
    if ((m_flags & kSpriteObjectSpace) == 0) return MatrixIdentity();
    Matrix world, view, projection;
    device.GetTransform(TransformState::World, &world);
    device.GetTransform(TransformState::View, &view);
    device.GetTransform(TransformState::Projection, &projection);
    return MatrixMultiply(MatrixMultiply(world, view), projection);
}

bool SpriteBatch::PlaceQuad(const DrawRecord& record, const Matrix& scene, const SurfaceDesc& target,
                            PlacedQuad* quad) const {
    const bool objectSpace = (m_flags & kSpriteObjectSpace) != 0;
    const Matrix toTarget = objectSpace ? MatrixMultiply(record.transform, scene) : record.transform;
    const float w = static_cast<float>(RectWidth(record.source));
    const float h = static_cast<float>(RectHeight(record.source));
    const float offsets[4][2] = {{0.0f, 0.0f}, {w, 0.0f}, {0.0f, h}, {w, h}};
    // The corners differ only along the rectangle's x and y: one point through the transform,
    // then the transform's first two rows scaled, instead of four points through it.
    const Vec3& p = record.position;
    const Vec3& c = record.centre;
    const Vec4 origin = Vec3Transform(Vec3{p.x - c.x, p.y - c.y, p.z - c.z}, toTarget);
    const auto& r = toTarget.m;
    for (size_t i = 0; i < quad->size(); ++i) {
        const float u = offsets[i][0], v = offsets[i][1];
        const Vec4 clip{origin.x + u * r[0][0] + v * r[1][0], origin.y + u * r[0][1] + v * r[1][1],
                        origin.z + u * r[0][2] + v * r[1][2], origin.w + u * r[0][3] + v * r[1][3]};
        PlacedCorner& corner = (*quad)[i];
        if (!Place(clip, objectSpace, static_cast<float>(target.width), static_cast<float>(target.height), &corner)) {
            return false;
        }
        corner.u = u;
        corner.v = v;
    }
    return true;
}

void SpriteBatch::ReleaseTextures() {
    if ((m_flags & kSpriteDoNotAddRefTexture) == 0) {
        for (DrawRecord& record : m_batch) record.texture->Release();
    }
    m_batch.clear();
}

float SpriteBatch::DepthOf(const DrawRecord& record, const Matrix& worldView) const {
    const Vec4 anchor = Vec3Transform(record.position, record.transform);
    if ((m_flags & kSpriteObjectSpace) == 0) return anchor.z;
    return Vec3Transform(Vec3{anchor.x, anchor.y, anchor.z}, worldView).z;
}

void SpriteBatch::KeyByTexture() {
    std::unordered_map<const Texture*, float> first;
    for (DrawRecord& record : m_batch) {
        record.sortKey = first.try_emplace(record.texture, static_cast<float>(first.size())).first->second;
    }
}

// Keys are worked out once a draw; a batch already in order is left as it is.
void SpriteBatch::Sort() {
    const bool frontToBack = (m_flags & kSpriteSortDepthFrontToBack) != 0;
    const bool backToFront = (m_flags & kSpriteSortDepthBackToFront) != 0;
    if (frontToBack || backToFront) {
        const Matrix worldView = MatrixMultiply(m_world, m_view);
        for (DrawRecord& record : m_batch) record.sortKey = DepthOf(record, worldView);
    } else if ((m_flags & kSpriteSortTexture) != 0) {
        KeyByTexture();
    } else {
        return;
    }
    const auto before = [backToFront](const DrawRecord& a, const DrawRecord& b) {
        return backToFront ? a.sortKey > b.sortKey : a.sortKey < b.sortKey;
    };
    if (std::is_sorted(m_batch.begin(), m_batch.end(), before)) return;
    // The keys with their places are sorted, and each record then moves once, into its place.
    m_order.clear();
    for (uint32_t i = 0; i < m_batch.size(); ++i) {
        m_order.emplace_back(backToFront ? -m_batch[i].sortKey : m_batch[i].sortKey, i);
    }
    std::stable_sort(m_order.begin(), m_order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    m_sorted.clear();
    for (const auto& [key, place] : m_order) m_sorted.push_back(m_batch[place]);
    m_batch.swap(m_sorted);
}

}  // namespace gfx
