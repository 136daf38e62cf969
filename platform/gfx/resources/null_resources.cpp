/*
 * Keeps textures, cube maps and surfaces in plain memory and hands out locks on them. A texture
 * owns a LevelChain, one per face for a cube, whose surfaces each hold a PixelStore; calls on a
 * level are passed down that path. Levels forward their references to the texture, so holding one
 * level keeps the whole texture alive. Each PixelStore queues deferred fills and must run them
 * before its bytes are seen.
 */
#include "platform/gfx/resources/null_resources.h"

#include <algorithm>
#include <cstring>

#include "platform/gfx/resources/format_layout.h"

namespace gfx {

namespace {

// Rows of plain formats carry spare bytes, so that code which ignores the pitch shows it.
uint32_t PitchOf(const SurfaceDesc& desc) {
    const uint32_t row = RowBytes(desc.format, desc.width);
    if (!IsPlainColourFormat(desc.format)) return row;
    // Rounds up to 16 and adds 16 more: a 40-byte row gets a pitch of 64, and so does a 48-byte
    // one. Block and depth formats stay packed.
    return (row + 15) / 16 * 16 + 16;
}

// Depth formats can never be locked, and default-pool surfaces only when created as dynamic.
bool IsLockable(const SurfaceDesc& desc) {
    if (IsDepthFormat(desc.format)) return false;
    return desc.pool != Pool::Default || (desc.usage & kUsageDynamic) != 0;
}

SurfaceDesc LevelDesc(const SurfaceDesc& top, uint32_t level) {
    SurfaceDesc desc = top;
    desc.type = ResourceType::Surface;
    desc.width = LevelExtent(top.width, level);
    desc.height = LevelExtent(top.height, level);
    return desc;
}

}  // namespace

// The body tests the member because the parameter has been moved from. Without a ledger nothing is
// counted, here or in the destructor.
LedgerEntry::LedgerEntry(ResourceLedger ledger, Pool pool) : m_ledger(std::move(ledger)), m_defaultPool(pool == Pool::Default) {
    if (!m_ledger) return;
    ++m_ledger->live;
    if (m_defaultPool) ++m_ledger->liveDefaultPool;
}

LedgerEntry::~LedgerEntry() {
    if (!m_ledger) return;
    --m_ledger->live;
    if (m_defaultPool) --m_ledger->liveDefaultPool;
}

// The byte count is built from m_pitch and m_rows, so those members must stay declared ahead of
// m_bytes.
PixelStore::PixelStore(const SurfaceDesc& desc)
    : m_desc(desc),
      m_pitch(PitchOf(desc)),
      m_rows(RowCount(desc.format, desc.height)),
      m_bytes(static_cast<size_t>(m_pitch) * m_rows) {}

// A fill touches the rows itself, so the list is taken before they run.
void PixelStore::Settle() {
    std::vector<Fill> pending = std::move(m_pending);
    // A fill reaches the pixels through Row, which settles whenever something is pending; a list
    // still filled here would start the fills over again.
    m_pending.clear();
    for (Fill& fill : pending) fill(*this);
}

void PixelStore::Defer(Fill fill) {
    constexpr size_t kMostPending = 64;
    // The 65th fill first runs the 64 waiting ones and is then queued alone, so order is kept.
    if (m_pending.size() >= kMostPending) Settle();
    m_pending.push_back(std::move(fill));
}

os::Result PixelStore::Lock(LockedRect* locked, uint32_t) {
    if (locked == nullptr || m_locked || !IsLockable(m_desc)) return os::D3DERR_INVALIDCALL;
    // The caller writes through the raw pointer, out of sight of Row; a fill left pending would
    // later paint over what was written.
    if (!m_pending.empty()) Settle();
    m_locked = true;
    locked->pitch = static_cast<int32_t>(m_pitch);
    locked->bits = m_bytes.data();
    return os::S_OK;
}

os::Result PixelStore::Unlock() {
    if (!m_locked) return os::D3DERR_INVALIDCALL;
    m_locked = false;
    return os::S_OK;
}

void PixelStore::CopyFrom(const PixelStore& source) {
    // Only the packed bytes common to both are copied, so the pitches may differ and the padding
    // is left alone. Going through Row settles both stores.
    const uint32_t bytes = std::min(RowBytes(m_desc.format, m_desc.width), RowBytes(source.m_desc.format, source.m_desc.width));
    const uint32_t rows = std::min(m_rows, source.m_rows);
    for (uint32_t row = 0; row < rows; ++row) std::memcpy(Row(row), source.Row(row), bytes);
}

NullSurface::NullSurface(const SurfaceDesc& desc, ResourceLedger ledger) : m_pixels(desc) {
    if (ledger) m_entry.emplace(std::move(ledger), desc.pool);
}

// Makes no ledger entry: the texture that owns the level is counted once for all its levels.
NullSurface::NullSurface(RefCounted& container, const SurfaceDesc& desc)
    : WithContainerRefCount(container), m_pixels(desc) {}

NullSurface::~NullSurface() = default;

LevelChain::LevelChain(RefCounted& container, const SurfaceDesc& top, uint32_t levels) {
    for (uint32_t level = 0; level < levels; ++level) {
        // Each level is sized from the top one, not from its predecessor. Surfaces are allocated
        // singly so that pointers to them stay valid while the vector grows.
        m_levels.push_back(std::make_unique<NullSurface>(container, LevelDesc(top, level)));
    }
}

NullSurface* LevelChain::Level(uint32_t level) const { return level < m_levels.size() ? m_levels[level].get() : nullptr; }

// The texture is still under construction when it is passed on; the levels merely store its
// address and take no reference, which would otherwise keep the texture alive for good.
NullTexture::NullTexture(const SurfaceDesc& top, uint32_t levels, ResourceLedger ledger)
    : m_entry(std::move(ledger), top.pool), m_chain(*this, top, levels) {}

os::Result NullTexture::GetLevelDesc(uint32_t level, SurfaceDesc* desc) const {
    const NullSurface* surface = m_chain.Level(level);
    if (surface == nullptr || desc == nullptr) return os::D3DERR_INVALIDCALL;
    *desc = surface->GetDesc();
    return os::S_OK;
}

os::Result NullTexture::GetSurfaceLevel(uint32_t level, Surface** surface) {
    // The reference added goes to the texture's count, and releasing the surface gives it back
    // there.
    return ShareOut(m_chain.Level(level), surface);
}

os::Result NullTexture::LockRect(uint32_t level, LockedRect* locked, uint32_t flags) {
    NullSurface* surface = m_chain.Level(level);
    return surface ? surface->LockRect(locked, flags) : os::D3DERR_INVALIDCALL;
}

os::Result NullTexture::UnlockRect(uint32_t level) {
    NullSurface* surface = m_chain.Level(level);
    return surface ? surface->UnlockRect() : os::D3DERR_INVALIDCALL;
}

NullCubeTexture::NullCubeTexture(const SurfaceDesc& top, uint32_t levels, ResourceLedger ledger)
    : m_entry(std::move(ledger), top.pool) {
    for (uint32_t face = 0; face < kCubeFaceCount; ++face) m_faces.emplace_back(*this, top, levels);
}

NullSurface* NullCubeTexture::Level(CubeFace face, uint32_t level) const {
    const uint32_t index = static_cast<uint32_t>(face);
    // Guards against a face value outside the enumeration, which then fails like a missing level.
    return index < m_faces.size() ? m_faces[index].Level(level) : nullptr;
}

os::Result NullCubeTexture::GetLevelDesc(uint32_t level, SurfaceDesc* desc) const {
    // One face can answer for the others, since they are all built from the same top description
    // and level count.
    const NullSurface* surface = Level(CubeFace::PositiveX, level);
    if (surface == nullptr || desc == nullptr) return os::D3DERR_INVALIDCALL;
    *desc = surface->GetDesc();
    return os::S_OK;
}

os::Result NullCubeTexture::GetCubeMapSurface(CubeFace face, uint32_t level, Surface** surface) {
    return ShareOut(Level(face, level), surface);
}

os::Result NullCubeTexture::LockRect(CubeFace face, uint32_t level, LockedRect* locked, uint32_t flags) {
    // Lock state belongs to the single surface, so other faces and levels can be locked at the
    // same time.
    NullSurface* surface = Level(face, level);
    return surface ? surface->LockRect(locked, flags) : os::D3DERR_INVALIDCALL;
}

os::Result NullCubeTexture::UnlockRect(CubeFace face, uint32_t level) {
    NullSurface* surface = Level(face, level);
    return surface ? surface->UnlockRect() : os::D3DERR_INVALIDCALL;
}

}  // namespace gfx
