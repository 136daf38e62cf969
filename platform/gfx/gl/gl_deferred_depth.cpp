/*
 * Tracks a lower bound of the depth buffer and a queue of sprite corners whose depth is still to
 * be written. Passes tests a quad against the bound, Defer queues it and lowers the bound, and
 * Written empties the queue once its contents are in the buffer. Bound and queue are separate:
 * Written leaves the bound standing.
 */
#include "platform/gfx/gl/gl_deferred_depth.h"

namespace gfx {

namespace {

// Far more than the rounding of the driver's depth and the buffer's 24 bits.
constexpr float kDepthMargin = 1e-5f;
// Whole clears, about a second of frames, without deferring after deferred draws were written.
constexpr uint32_t kClearsAfterWriting = 64;

}  // namespace

void GlDeferredDepth::Cleared(float z, bool made) {
    if (m_clearsUntilDeferring > 0) --m_clearsUntilDeferring;
    m_pending.clear();
    m_runs.clear();
    m_clear = made ? std::nullopt : std::optional<float>(z);
    m_lowest = Lowest{z, std::nullopt};
}

std::optional<GlDeferredDepth::Level> GlDeferredDepth::LevelOf(std::span<const GlSpriteVertex> corners,
                                                              const Viewport& viewport) {
    if (corners.empty()) return std::nullopt;
    const GlSpriteVertex& first = corners.front();
    for (const GlSpriteVertex& corner : corners) {
        if (corner.z != first.z || corner.rhw != first.rhw) return std::nullopt;
    }
    return Level{first.z, first.rhw, viewport.minZ, viewport.maxZ};
}

bool GlDeferredDepth::Passes(std::span<const GlSpriteVertex> corners, const Viewport& viewport) const {
    if (!m_lowest) return false;
    const std::optional<Level> level = LevelOf(corners, viewport);
    if (!level) return false;
    // After a clear to 1 with a viewport range of 0 to 1, a quad at 0.5 passes and, once deferred,
    // lowers the bound to 0.5. A second quad of the same level passes by equality, while one at
    // 0.7 fails.
    return level == m_lowest->level || DepthOf(*level) + kDepthMargin <= m_lowest->depth;
}

void GlDeferredDepth::Defer(std::span<const GlSpriteVertex> corners, const Viewport& viewport,
                            const GlDeferredRun& run) {
    m_pending.insert(m_pending.end(), corners.begin(), corners.end());
    if (m_runs.empty() || m_runs.back().alphaTexture != run.alphaTexture ||
        m_runs.back().texturesDeleted != run.texturesDeleted) {
        m_runs.push_back(GlDeferredRun{run.alphaTexture, run.texturesDeleted, 0});
    }
    m_runs.back().corners += corners.size();
    const std::optional<Level> level = LevelOf(corners, viewport);
    if (m_lowest && level && level != m_lowest->level && DepthOf(*level) < m_lowest->depth) {
        m_lowest = Lowest{DepthOf(*level), level};
    }
}

void GlDeferredDepth::Written() {
    // A deferred clear written alone does not start the pause.
    if (!m_pending.empty()) m_clearsUntilDeferring = kClearsAfterWriting;
    m_clear.reset();
    m_pending.clear();
    m_runs.clear();
}

}  // namespace gfx
