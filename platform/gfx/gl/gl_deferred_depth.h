#pragma once
// What the bound depth buffer holds at least, and the depth of the sprite draws whose depth
// test could not fail on it. Such a draw's colour is drawn at once without the depth work;
// its depth is written by the device only when something is about to read or change the
// buffer, and a clear of the whole buffer drops it unwritten (and is itself deferred until
// then when it may be).
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/gfx/math/viewport.h"

namespace gfx {

// A corner of a sprite's quad: target pixels, reciprocal w, colour and texel coordinates.
struct GlSpriteVertex {
    float x, y, z, rhw;
    uint32_t colour;
    float u, v;
};

// Deferred corners whose depth goes in alike: where the texels of a texture are not wholly
// transparent (its GL name, which holds while no texture is deleted after the count taken with
// it), or all over (no texture).
struct GlDeferredRun {
    uint32_t alphaTexture = 0;
    uint64_t texturesDeleted = 0;
    size_t corners = 0;
};

class GlDeferredDepth {
public:
    // The whole buffer takes z (made: at once, else deferred): what was deferred is dropped.
    void Cleared(float z, bool made);
    // Nothing is known of the buffer any more; what was deferred stays to be written.
    void Forget() { m_lowest.reset(); }
    // Whether the less-or-equal test of these corners passes on every pixel they cover: they
    // share one depth, and it lies below all the buffer may hold or is the very depth of its
    // lowest values.
    bool Passes(std::span<const GlSpriteVertex> corners, const Viewport& viewport) const;
    // The corners' depth, to be written later as the run says; Passes held for them.
    void Defer(std::span<const GlSpriteVertex> corners, const Viewport& viewport, const GlDeferredRun& run = {});
    // Whether draws are deferred: not for a while after deferred draws had to be written,
    // as the frames that need their depth then pay for them twice.
    bool Defers() const { return m_clearsUntilDeferring == 0; }

    bool HasPending() const { return m_clear.has_value() || !m_pending.empty(); }
    // The depth of a deferred clear of the whole buffer, to be made before the corners.
    std::optional<float> PendingClear() const { return m_clear; }
    const std::vector<GlSpriteVertex>& Pending() const { return m_pending; }
    // The pending corners in order, run by run.
    const std::vector<GlDeferredRun>& Runs() const { return m_runs; }
    void Written();

private:
    // What the driver makes each fragment's depth of: equal levels give equal depths.
    struct Level {
        float z, rhw, minZ, maxZ;
        bool operator==(const Level&) const = default;
    };
    struct Lowest {
        float depth;
        std::optional<Level> level;  // none for a cleared value
    };

    static std::optional<Level> LevelOf(std::span<const GlSpriteVertex> corners, const Viewport& viewport);
    static float DepthOf(const Level& level) { return level.minZ + level.z * (level.maxZ - level.minZ); }

    std::optional<Lowest> m_lowest;
    std::optional<float> m_clear;
    std::vector<GlSpriteVertex> m_pending;
    std::vector<GlDeferredRun> m_runs;
    uint32_t m_clearsUntilDeferring = 0;
};

}  // namespace gfx
