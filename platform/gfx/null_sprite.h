#pragma once
// The null device's sprite batch: it keeps the draws of a batch and at End fills them into
// render target 0 of its device (see RasteriseQuad), so that pictures drawn headless can be
// read back. Object-space draws go through the device's world, view and projection; a
// billboard is drawn as any object-space sprite, its turn towards the camera being the
// caller's transform. Nothing is filled outside a scene.
#include <cstdint>
#include <vector>

#include "platform/gfx/sprite.h"

namespace gfx {

class NullDevice;

class NullSprite final : public Sprite {
public:
    struct DrawRecord {
        Texture* texture = nullptr;
        Rect source{};
        Vec3 centre{};
        Vec3 position{};
        uint32_t colour = 0;
        Matrix transform{};
    };

    explicit NullSprite(NullDevice& device);

    uint32_t AddRef() override { return ++m_refs; }
    uint32_t Release() override;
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
    // The flags and the draws, in the order they were filled, of the batch that ended last.
    uint32_t GetLastFlags() const { return m_lastFlags; }
    const std::vector<DrawRecord>& GetLastBatch() const { return m_lastBatch; }

private:
    ~NullSprite() override;

    void SortByDepth();
    float DepthOf(const DrawRecord& record) const;
    void Fill() const;
    void ReleaseTextures();

    NullDevice& m_device;
    uint32_t m_refs = 1;
    bool m_open = false;
    uint32_t m_flags = 0;
    Matrix m_transform;
    Matrix m_world;
    Matrix m_view;
    std::vector<DrawRecord> m_batch;
    uint32_t m_lastFlags = 0;
    std::vector<DrawRecord> m_lastBatch;
};

}  // namespace gfx
