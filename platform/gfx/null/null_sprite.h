#pragma once
// The null device's sprite batch: at End it fills its draws into render target 0 of its
// device (see RasteriseQuad), so that pictures drawn headless can be read back. Object-space
// draws go through the device's world, view and projection; a billboard is drawn as any
// object-space sprite, its turn towards the camera being the caller's transform. Nothing is
// filled outside a scene.
#include <cstdint>
#include <vector>

#include "platform/gfx/draw2d/sprite_batch.h"

namespace gfx {

class NullDevice;

class NullSprite final : public SpriteBatch {
public:
    explicit NullSprite(NullDevice& device);

    os::Result End() override;

    // The flags and the draws, in the order they were filled, of the batch that ended last.
    uint32_t GetLastFlags() const { return m_lastFlags; }
    const std::vector<DrawRecord>& GetLastBatch() const { return m_lastBatch; }

private:
    ~NullSprite() override = default;

    bool IsDeviceInScene() const override;
    void DrawSorted(const std::vector<DrawRecord>& batch) override;
    void Fill(const std::vector<DrawRecord>& batch) const;

    NullDevice& m_device;
    uint32_t m_lastFlags = 0;
    std::vector<DrawRecord> m_lastBatch;
};

}  // namespace gfx
