#pragma once
// What the sprites of every device do alike: the draws a batch keeps between Begin and End,
// their order by depth, and where the corners of each draw land on the target. A device's
// sprite adds only whether its device is in a scene and how it draws the sorted batch.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/gfx/draw2d/sprite.h"
#include "platform/gfx/resources/surface_desc.h"

namespace gfx {

class Device;

// How a batch's draws meet the target: replacing what is there (a batch begun without alpha
// blending), blended over it by their alpha, or, when the caller set the copying blend (source
// one, destination zero) while the batch was open, replacing it. Both blended kinds bring the
// alpha test: a wholly transparent texel changes neither colour nor depth.
enum class SpriteBlend { Replace, Alpha, CopyWhereVisible };

class SpriteBatch : public WithRefCount<Sprite> {
public:
    // A draw as the device's sprite reads it: the corners of its rectangle run from origin along
    // across (per texel of x) and down (per texel of y). Screen draws are placed through their
    // transform at Draw; object-space draws through their transform and the scene at End.
    struct DrawRecord {
        Texture* texture = nullptr;
        Rect source{};
        uint32_t colour = 0;
        float sortKey = 0.0f;
        Vec4 origin{};
        Vec4 across{};
        Vec4 down{};
    };

    // Where a corner of a draw lands: in target pixels for object-space draws (invW from the
    // projection), as transformed for screen draws (invW 1); u, v is its texel offset inside
    // the source rectangle.
    struct PlacedCorner {
        float x, y, z, invW;
        float u, v;
    };
    // Top-left, top-right, bottom-left and bottom-right.
    using PlacedQuad = std::array<PlacedCorner, 4>;

    os::Result Begin(uint32_t flags) override;
    os::Result End() override;
    os::Result SetTransform(const Matrix& transform) override;
    os::Result GetTransform(Matrix* transform) const override;
    os::Result SetWorldViewLH(const Matrix* world, const Matrix* view) override;
    os::Result Draw(Texture* texture, const Rect* source, const Vec3* centre, const Vec3* position,
                    uint32_t colour) override;
    os::Result OnLostDevice() override;
    os::Result OnResetDevice() override { return os::S_OK; }

    bool IsOpen() const { return m_open; }

protected:
    // The device whose blend a blended batch sets at Begin (source alpha, inverse source alpha)
    // and gives back at End, as it was, and whose transforms object-space draws go through at
    // End; none leaves the blend alone and places them without a scene.
    virtual Device* StateDevice() const { return nullptr; }
    // Of the batch that is ending.
    SpriteBlend BatchBlend() const;
    SpriteBatch();
    ~SpriteBatch() override;

    uint32_t Flags() const { return m_flags; }
    // The draw's rectangle, each corner offset by the centre and moved to the position, through
    // its transform and the scene onto the target; false when a corner lies behind the eye. In
    // line, so that a device's sprite takes the corners as they are placed.
    bool PlaceQuad(const DrawRecord& record, const SurfaceDesc& target, PlacedQuad* quad) const;

private:
    // a + t b, component by component.
    static Vec4 Along(const Vec4& a, float t, const Vec4& b) {
        return Vec4{a.x + t * b.x, a.y + t * b.y, a.z + t * b.z, a.w + t * b.w};
    }
    // Where a point of an object-space draw lands on a target of width x height, from where its
    // transform and the scene take it; false behind the eye.
    static bool Place(const Vec4& clip, float width, float height, PlacedCorner* corner);

    virtual bool IsDeviceInScene() const = 0;
    // Draws the batch, sorted already, onto render target 0 of the device.
    virtual void DrawSorted(const std::vector<DrawRecord>& batch) = 0;

    // What an object-space draw keeps until End, when the scene it goes through is known.
    struct SceneDraw {
        Matrix transform;
        // The position less the centre: where the rectangle's top-left corner goes.
        Vec3 corner;
        Vec3 position;
    };

    bool SortsByDepth() const;
    // The object-space draws through the device's world, view and projection, with their depths.
    void PlaceInScene();
    void Sort();
    // Each texture by the place of its first draw, so that the order stays the same from run to run.
    void KeyByTexture();
    void ReleaseTextures();

    bool m_open = false;
    uint32_t m_flags = 0;
    bool m_blendSaved = false;
    uint32_t m_savedSourceBlend = 0;
    uint32_t m_savedDestinationBlend = 0;
    Matrix m_transform;
    Matrix m_world;
    Matrix m_view;
    std::vector<DrawRecord> m_batch;
    // Of an object-space batch, one for each record.
    std::vector<SceneDraw> m_sceneDraws;
    // Kept from batch to batch for the sort: each draw's key and place, and the sorted draws.
    std::vector<std::pair<float, uint32_t>> m_order;
    std::vector<DrawRecord> m_sorted;
};

inline bool SpriteBatch::Place(const Vec4& clip, float width, float height, PlacedCorner* corner) {
    if (clip.w <= 1e-6f) return false;
    corner->invW = 1.0f / clip.w;
    corner->x = (clip.x * corner->invW + 1.0f) * 0.5f * width;
    corner->y = (1.0f - clip.y * corner->invW) * 0.5f * height;
    corner->z = clip.z * corner->invW;
    return true;
}

inline bool SpriteBatch::PlaceQuad(const DrawRecord& record, const SurfaceDesc& target, PlacedQuad* quad) const {
    const float w = static_cast<float>(RectWidth(record.source));
    const float h = static_cast<float>(RectHeight(record.source));
    // The corners differ only along the rectangle's x and y: the top ones first, then each
    // moved down.
    const Vec4 left = Along(record.origin, 0.0f, record.across);
    const Vec4 right = Along(record.origin, w, record.across);
    const Vec4 clips[4] = {Along(left, 0.0f, record.down), Along(right, 0.0f, record.down), Along(left, h, record.down),
                           Along(right, h, record.down)};
    const float offsets[4][2] = {{0.0f, 0.0f}, {w, 0.0f}, {0.0f, h}, {w, h}};
    // A screen draw's transform puts it on the target as it is.
    if ((m_flags & kSpriteObjectSpace) == 0) {
        for (size_t i = 0; i < quad->size(); ++i) {
            PlacedCorner& corner = (*quad)[i];
            // x, y and z as they are, in one copy with w, which becomes 1.
            static_assert(offsetof(PlacedCorner, invW) == 3 * sizeof(float));
            std::memcpy(&corner.x, &clips[i], sizeof(Vec4));
            corner.invW = 1.0f;
            corner.u = offsets[i][0];
            corner.v = offsets[i][1];
        }
        return true;
    }
    const auto width = static_cast<float>(target.width);
    const auto height = static_cast<float>(target.height);
    for (size_t i = 0; i < quad->size(); ++i) {
        PlacedCorner& corner = (*quad)[i];
        if (!Place(clips[i], width, height, &corner)) return false;
        corner.u = offsets[i][0];
        corner.v = offsets[i][1];
    }
    return true;
}

}  // namespace gfx
