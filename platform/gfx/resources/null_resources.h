#pragma once
// The null device's textures and surfaces: their pixels are kept in memory with padded rows,
// so a lock hands out a real pitch and reads back what was written.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gfx/resources/surface.h"
#include "platform/gfx/resources/texture.h"

namespace gfx {

// What a null device has made and not yet seen destroyed. Shared with the resources, which
// may outlive their device.
struct ResourceCounts {
    uint32_t live = 0;
    uint32_t liveDefaultPool = 0;
};
using ResourceLedger = std::shared_ptr<ResourceCounts>;

// Counts one resource in a ledger for as long as it lives.
class LedgerEntry {
public:
    LedgerEntry(ResourceLedger ledger, Pool pool);
    ~LedgerEntry();
    LedgerEntry(const LedgerEntry&) = delete;
    LedgerEntry& operator=(const LedgerEntry&) = delete;

private:
    ResourceLedger m_ledger;
    bool m_defaultPool;
};

// The pixels of one surface. Fills can be put off until the pixels are next touched (a row
// read or written, a lock, a copy), so that pictures nobody reads cost nothing.
class PixelStore {
public:
    using Fill = std::function<void(PixelStore&)>;

    explicit PixelStore(const SurfaceDesc& desc);

    const SurfaceDesc& Desc() const { return m_desc; }
    uint32_t Pitch() const { return m_pitch; }
    uint32_t Rows() const { return m_rows; }
    uint8_t* Row(uint32_t row) {
        if (!m_pending.empty()) Settle();
        return m_bytes.data() + static_cast<size_t>(row) * m_pitch;
    }
    const uint8_t* Row(uint32_t row) const { return const_cast<PixelStore*>(this)->Row(row); }
    bool IsLocked() const { return m_locked; }

    os::Result Lock(LockedRect* locked, uint32_t flags);
    os::Result Unlock();
    // Every row of a store of the same size and format.
    void CopyFrom(const PixelStore& source);

    // Fills run in the order they were put off; a target nobody reads or clears does not
    // gather them without end.
    void Defer(Fill fill);
    // For a write that covers every pixel: what was put off would be overwritten unseen.
    void DropPending() { m_pending.clear(); }
    bool HasPending() const { return !m_pending.empty(); }

private:
    void Settle();

    SurfaceDesc m_desc;
    uint32_t m_pitch;
    uint32_t m_rows;
    std::vector<uint8_t> m_bytes;
    bool m_locked = false;
    std::vector<Fill> m_pending;
};

class NullSurface final : public WithContainerRefCount<Surface> {
public:
    // A surface of its own (a back buffer or a depth buffer); the device's own surfaces are
    // in no ledger.
    NullSurface(const SurfaceDesc& desc, ResourceLedger ledger);
    // A level of a texture: its references are the texture's.
    NullSurface(RefCounted& container, const SurfaceDesc& desc);
    ~NullSurface() override;

    SurfaceDesc GetDesc() const override { return m_pixels.Desc(); }
    os::Result LockRect(LockedRect* locked, uint32_t flags) override { return m_pixels.Lock(locked, flags); }
    os::Result UnlockRect() override { return m_pixels.Unlock(); }

    PixelStore& Pixels() { return m_pixels; }
    // The references of a surface of its own.
    using WithContainerRefCount::RefCount;

private:
    PixelStore m_pixels;
    std::optional<LedgerEntry> m_entry;
};

// The levels of one texture or of one cube face.
class LevelChain {
public:
    LevelChain(RefCounted& container, const SurfaceDesc& top, uint32_t levels);

    uint32_t Count() const { return static_cast<uint32_t>(m_levels.size()); }
    // Null outside the chain.
    NullSurface* Level(uint32_t level) const;

private:
    std::vector<std::unique_ptr<NullSurface>> m_levels;
};

class NullTexture final : public WithRefCount<Texture> {
public:
    // The arguments were checked by the device.
    NullTexture(const SurfaceDesc& top, uint32_t levels, ResourceLedger ledger);

    uint32_t GetLevelCount() const override { return m_chain.Count(); }
    os::Result GetLevelDesc(uint32_t level, SurfaceDesc* desc) const override;
    os::Result GetSurfaceLevel(uint32_t level, Surface** surface) override;
    os::Result LockRect(uint32_t level, LockedRect* locked, uint32_t flags) override;
    os::Result UnlockRect(uint32_t level) override;

private:
    ~NullTexture() override = default;

    LedgerEntry m_entry;
    LevelChain m_chain;
};

class NullCubeTexture final : public WithRefCount<CubeTexture> {
public:
    NullCubeTexture(const SurfaceDesc& top, uint32_t levels, ResourceLedger ledger);

    uint32_t GetLevelCount() const override { return m_faces.front().Count(); }
    os::Result GetLevelDesc(uint32_t level, SurfaceDesc* desc) const override;
    os::Result GetCubeMapSurface(CubeFace face, uint32_t level, Surface** surface) override;
    os::Result LockRect(CubeFace face, uint32_t level, LockedRect* locked, uint32_t flags) override;
    os::Result UnlockRect(CubeFace face, uint32_t level) override;

private:
    ~NullCubeTexture() override = default;
    NullSurface* Level(CubeFace face, uint32_t level) const;

    LedgerEntry m_entry;
    std::vector<LevelChain> m_faces;
};

}  // namespace gfx
