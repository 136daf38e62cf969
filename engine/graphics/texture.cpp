/*
 * Fills a texture record with a device object, either at once from a file or as an empty texture,
 * or later from a stored request. Such a request waits in m_toMake until GetTexture is called,
 * which the size queries and the locking go through as well, so any of them can trigger the
 * creation. Name and name key change together, because the texture manager finds records by that
 * key. Release gives up the device objects and a pending request when the last user is gone.
 */
#include "engine/graphics/texture.h"

#include <cstring>
#include <string>

#include "basics/basics_globals.h"
#include "basics/error_log.h"
#include "basics/logging.h"
#include "engine/graphics/asset_path.h"
#include "platform/framework/device_creation.h"
#include "platform/gfx/texture/texture_from_file.h"
#include "platform/os/case_fold.h"
#include "platform/os/printable_name.h"
#include "platform/os/text_cut.h"

namespace {

constexpr uint32_t kMipLevels = 4;

// Without a device this fails with an ordinary error code, so callers report it like a file that
// cannot be loaded.
os::Result LoadTextureFile(const char16_t* path, bool mipmaps, gfx::Texture** texture) {
    gfx::Device* device = framework::GetDevice();
    if (device == nullptr) return os::D3DERR_INVALIDCALL;
    return gfx::CreateTextureFromFileEx(*device, path, gfx::kDefaultNonPow2, gfx::kDefaultNonPow2,
                                        mipmaps ? kMipLevels : 1, 0, gfx::Format::Unknown, gfx::Pool::Managed, texture);
}

os::Result LoadCubeFile(const char16_t* path, gfx::CubeTexture** texture) {
    gfx::Device* device = framework::GetDevice();
    if (device == nullptr) return os::D3DERR_INVALIDCALL;
    return gfx::CreateCubeTextureFromFile(*device, path, texture);
}

}  // namespace

CTexture::CTexture() = default;
CTexture::~CTexture() = default;

// The folding has to stay the one that the manager's name comparison uses; otherwise two names
// that compare equal could get different keys and a lookup would miss the record.
uint32_t TextureNameKey(const char16_t* name) {
    // FNV-1a over the lower-cased units.
    uint32_t key = 2166136261u;
    for (; *name != u'\0'; ++name) key = (key ^ os::ToLowerSimple(*name)) * 16777619u;
    return key;
}

void CTexture::SetName(const char16_t* name) {
    os::CopyCutUtf16(m_name, name);
    // Taken from the stored copy, not from the argument, so that the key fits the name even when
    // it was cut.
    m_nameKey = TextureNameKey(m_name);
}

// The key changes too, so the manager must take the record out of its name index before the last
// Release, while the old key still leads to the entry.
void CTexture::ClearName() {
    m_name[0] = u'\0';
    m_nameKey = TextureNameKey(m_name);
}

// Takes over the caller's reference without adding one, and gives up the reference held before.
void CTexture::TakeTexture(gfx::Texture* texture) {
    gfx::ReleaseAndClear(m_texture);
    m_texture = texture;
}

void CTexture::TakeCubeTexture(gfx::CubeTexture* texture) {
    gfx::ReleaseAndClear(m_cubeTexture);
    m_cubeTexture = texture;
}

bool CTexture::LoadFrom(const char16_t* path, const char16_t* name, bool mipmaps) {
    m_managed = 1;
    gfx::Texture* texture = nullptr;
    const os::Result result = LoadTextureFile(path, mipmaps, &texture);
    if (os::Failed(result)) {
        const std::u16string printable = os::PrintableName(name);
        ReportHResult(result, u"Texture Load Failed (%s).", printable.c_str());
        if (g_pErrorLog) g_pErrorLog->LogError(u"Texture Load Failed (%s).", printable.c_str());
        // Leaving before TakeTexture keeps whatever texture and name the record had.
        return false;
    }
    TakeTexture(texture);
    SetName(name);
    m_cube = 0;
    return true;
}

bool CTexture::Load(const char16_t* name, bool mipmaps) {
    const std::u16string path = FindAssetPath(u"textures", name);
    // The record is named after the asset and not after the path found, so later lookups by the
    // same asset name match.
    return LoadFrom(path.c_str(), name, mipmaps);
}

bool CTexture::LoadFromPath(const char16_t* path, bool mipmaps) { return LoadFrom(path, path, mipmaps); }

bool CTexture::LoadCube(const char16_t* name) {
    const std::u16string path = FindAssetPath(u"textures", name);
    gfx::CubeTexture* texture = nullptr;
    const os::Result result = LoadCubeFile(path.c_str(), &texture);
    if (os::Failed(result)) {
        ReportHResult(result, u"CubeTexture Load Failed (%s).", os::PrintableName(name).c_str());
        return false;
    }
    TakeCubeTexture(texture);
    SetName(name);
    m_cube = 1;
    return true;
}

namespace {

os::Result MakeTexture(uint16_t width, uint16_t height, bool systemMemory, int32_t bitsPerPixel, gfx::Texture** texture) {
    gfx::Device* device = framework::GetDevice();
    const gfx::Format format = bitsPerPixel == 16 ? gfx::Format::R5G6B5 : gfx::Format::A8R8G8B8;
    const gfx::Pool pool = systemMemory ? gfx::Pool::SystemMem : gfx::Pool::Managed;
    return device ? device->CreateTexture(width, height, 1, 0, format, pool, texture) : os::D3DERR_INVALIDCALL;
}

void ReportCreationFailure(const char16_t* name) {
    if (g_pErrorLog) g_pErrorLog->LogError(u"CTexture::Create failed to create texture %s.", os::PrintableName(name).c_str());
    LogSystemMessage("Error: %s\n", "Error: Texture creation failed.");
}

}  // namespace

bool CTexture::Create(const char16_t* name, int32_t width, int32_t height, bool systemMemory, int32_t bitsPerPixel) {
    gfx::Texture* texture = nullptr;
    // The casts keep the low 16 bits: a width of 65792 becomes 256.
    const os::Result result =
        MakeTexture(static_cast<uint16_t>(width), static_cast<uint16_t>(height), systemMemory, bitsPerPixel, &texture);
    // Stored before the result is checked, because the manager indexes the record under its name
    // after a failed creation too.
    SetName(name);
    m_cube = 0;
    m_managed = systemMemory ? 0 : 1;
    if (os::Failed(result)) {
        ReportCreationFailure(name);
        return false;
    }
    TakeTexture(texture);
    return true;
}

bool CTexture::CreateOnFirstUse(const char16_t* name, int32_t width, int32_t height, int32_t bitsPerPixel) {
    SetName(name);
    m_cube = 0;
    m_managed = 1;
    if (framework::GetDevice() == nullptr) {
        ReportCreationFailure(name);
        return false;
    }
    // Replaces an earlier request together with any pixels it was given.
    m_toMake.emplace(ToMake{static_cast<uint16_t>(width), static_cast<uint16_t>(height), bitsPerPixel, {}, {}});
    return true;
}

bool CTexture::CanTakePixelsOnFirstUse(size_t width, size_t height) const {
    // 16-bit textures are refused because the pixels are copied as 4 bytes each.
    return m_toMake && m_toMake->bitsPerPixel != 16 && width == m_toMake->width && height == m_toMake->height;
}

bool CTexture::SetPixelsOnFirstUse(std::span<const uint8_t> pixels, std::shared_ptr<const void> owner) {
    // A 64 by 32 texture needs exactly 8192 bytes. Widening to size_t first keeps the product of
    // two 16-bit sizes from overflowing int.
    if (!m_toMake || m_toMake->bitsPerPixel == 16 || pixels.size() != size_t{m_toMake->width} * m_toMake->height * 4) {
        return false;
    }
    // The span is only a view of the caller's memory, so the owner has to be stored with it.
    m_toMake->pixels = pixels;
    m_toMake->owner = std::move(owner);
    return true;
}

// Const for callers although it may create the device texture, which is why the members involved
// are mutable. Null when there is no 2D texture or its creation failed.
gfx::Texture* CTexture::GetTexture() const {
    if (m_toMake) MakeOnFirstUse();
    return m_texture;
}

// A texture given no pixels is made as Create makes it, cleared.
void CTexture::MakeOnFirstUse() const {
    // The request is moved out and cleared before the attempt, so a failure is reported once and
    // not retried at every GetTexture. The local copy keeps the pixels' owner alive until the
    // copying is done.
    const ToMake toMake = std::move(*m_toMake);
    m_toMake.reset();
    gfx::Texture* texture = nullptr;
    if (os::Failed(MakeTexture(toMake.width, toMake.height, false, toMake.bitsPerPixel, &texture))) {
        ReportCreationFailure(m_name);
        return;
    }
    m_texture = texture;
    if (toMake.pixels.empty()) return;
    gfx::LockedRect locked;
    // If the lock fails, the texture stays in use without the pixels.
    if (os::Failed(m_texture->LockRect(0, &locked, gfx::kLockNoSysLock))) return;
    const size_t rowBytes = size_t{toMake.width} * 4;
    for (size_t row = 0; row < toMake.height; ++row) {
        // Rows are copied one by one because the pitch may be larger than a row: at a width of 100
        // the source advances 400 bytes a row, while the target might advance 512.
        std::memcpy(static_cast<uint8_t*>(locked.bits) + row * static_cast<size_t>(locked.pitch),
                    toMake.pixels.data() + row * rowBytes, rowBytes);
    }
    m_texture->UnlockRect(0);
}

void CTexture::Release() {
    if (m_refCount > 0) --m_refCount;
    // A count that was already 0 passes this check as well, so the record is then emptied too.
    if (m_refCount != 0) return;
    gfx::ReleaseAndClear(m_texture);
    gfx::ReleaseAndClear(m_cubeTexture);
    // Drops a texture that was never asked for, along with its hold on the pixels.
    m_toMake.reset();
    ClearName();
    m_cube = 0;
}

uint32_t CTexture::GetWidth() const {
    gfx::SurfaceDesc desc;
    // GetTexture has to come first, as it may be what sets m_texture. A record with only a cube
    // texture gives 0.
    return GetTexture() && os::Succeeded(m_texture->GetLevelDesc(0, &desc)) ? desc.width : 0;
}

uint32_t CTexture::GetHeight() const {
    gfx::SurfaceDesc desc;
    return GetTexture() && os::Succeeded(m_texture->GetLevelDesc(0, &desc)) ? desc.height : 0;
}

// On failure bits and pitch are left as they were. After a success the caller must call Unlock,
// and rows lie pitch bytes apart, not width times pixel size.
bool CTexture::Lock(uint8_t*& bits, int32_t& pitch) {
    if (GetTexture() == nullptr) return false;
    gfx::LockedRect locked;
    if (os::Failed(m_texture->LockRect(0, &locked, gfx::kLockNoSysLock))) return false;
    bits = static_cast<uint8_t*>(locked.bits);
    pitch = locked.pitch;
    return true;
}

bool CTexture::Unlock() { return GetTexture() && os::Succeeded(m_texture->UnlockRect(0)); }
