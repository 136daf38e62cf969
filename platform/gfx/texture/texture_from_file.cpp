/*
 * Makes textures from image bytes: it decodes the file, settles the format and level count,
 * creates the device texture, then fills it level by level through locks. The versions that take a
 * path only load the bytes and hand over to the in-memory ones. FillFace serves both 2D and cube
 * textures, since the lock and unlock calls are passed in as functions. The caller's pointer is
 * set only after filling succeeds; a texture whose filling fails is released instead.
 */
#include "platform/gfx/texture/texture_from_file.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "platform/gfx/resources/format_layout.h"
#include "platform/gfx/texture/image_file.h"
#include "platform/gfx/texture/pixel_codec.h"
#include "platform/os/file.h"

namespace gfx {

namespace {

using LockLevel = std::function<os::Result(uint32_t level, LockedRect* locked)>;
using UnlockLevel = std::function<os::Result(uint32_t level)>;

// A size passes as either sentinel or as the exact number: for an image 256 wide, a request of 128
// is refused.
bool IsFileSize(uint32_t request, uint32_t size) {
    return request == kDefaultNonPow2 || request == kFromFile || request == size;
}

// Unknown for a format the image cannot become.
Format TargetFormat(Format request, Format file) {
    // Equality is tested first so that a compressed or half-float file can keep its format,
    // although neither can be converted to. DXT1 to A8R8G8B8 works; DXT1 to DXT5 does not.
    if (request == Format::Unknown || request == file) return file;
    return CanEncodeFromArgb(request) ? request : Format::Unknown;
}

uint32_t LevelCount(uint32_t request, const ImageData& image, Format target) {
    const uint32_t chain = FullMipChain(image.width, image.height);
    // The sentinels are resolved before the cap below, which would otherwise turn kFromFile, a
    // huge number, into the whole chain.
    uint32_t levels = request == 0 || request == kDefault ? chain : request == kFromFile ? image.levels : request;
    levels = std::min(levels, chain);
    // Made levels have to be encoded, which EncodeFromArgb cannot do for blocks. With a chain of 9
    // and a DXT1 file holding 4 levels, a request of 0 gives 9 and then 4.
    if (IsBlockCompressed(target)) levels = std::min(levels, image.levels);
    return std::max(levels, 1u);
}

void CopyRows(const std::vector<uint8_t>& packed, Format format, uint32_t width, uint32_t height, const LockedRect& locked) {
    const uint32_t rowBytes = RowBytes(format, width);
    auto* bits = static_cast<uint8_t*>(locked.bits);
    for (uint32_t row = 0; row < RowCount(format, height); ++row) {
        // The image's rows are packed while the locked ones lie a pitch apart, so each is copied
        // alone. For a compressed format this is a row of blocks.
        std::memcpy(bits + static_cast<size_t>(row) * static_cast<size_t>(locked.pitch),
                    packed.data() + static_cast<size_t>(row) * rowBytes, rowBytes);
    }
}

// Writes levels [0, levels) of one face; argb carries the level above into the made ones.
os::Result FillFace(const ImageData& image, uint32_t face, Format target, uint32_t levels, const LockLevel& lock,
                    const UnlockLevel& unlock) {
    ArgbImage argb;
    for (uint32_t level = 0; level < levels; ++level) {
        const uint32_t width = LevelExtent(image.width, level);
        const uint32_t height = LevelExtent(image.height, level);
        LockedRect locked;
        const os::Result result = lock(level, &locked);
        if (os::Failed(result)) return result;
        if (level < image.levels) {
            const std::vector<uint8_t>& stored = image.Surface(face, level);
            // True on the last stored level when more must be made. It is then decoded even if its
            // bytes are copied unchanged, because argb seeds the halving. With 2 stored levels of
            // 5, level 1 is decoded and levels 2 to 4 are made from it in turn.
            const bool madeBelow = level + 1 == image.levels && level + 1 < levels;
            if (target != image.format || madeBelow) {
                argb = DecodeToArgb(image.format, stored.data(), RowBytes(image.format, width), width, height);
            }
            if (target == image.format) {
                CopyRows(stored, target, width, height, locked);
            } else {
                EncodeFromArgb(target, argb, static_cast<uint8_t*>(locked.bits), static_cast<uint32_t>(locked.pitch));
            }
        } else {
            // Levels must run in rising order, as each made level replaces argb with its own
            // half-size image.
            argb = HalveArgb(argb);
            EncodeFromArgb(target, argb, static_cast<uint8_t*>(locked.bits), static_cast<uint32_t>(locked.pitch));
        }
        unlock(level);
    }
    return os::S_OK;
}

os::Result ReadFile(std::u16string_view path, std::vector<uint8_t>* bytes) {
    std::optional<std::vector<uint8_t>> content = os::ReadWholeFile(path);
    if (!content) return os::ERROR_FILE_NOT_FOUND;
    *bytes = std::move(*content);
    return os::S_OK;
}

}  // namespace

os::Result CreateTextureFromFileInMemoryEx(Device& device, std::span<const uint8_t> bytes, uint32_t width,
                                           uint32_t height, uint32_t mipLevels, uint32_t usage, Format format,
                                           Pool pool, Texture** texture) {
    if (texture == nullptr) return os::D3DERR_INVALIDCALL;
    ImageData image;
    os::Result result = DecodeImageFile(bytes, &image);
    if (os::Failed(result)) return result;
    const Format target = TargetFormat(format, image.format);
    if (target == Format::Unknown || !IsFileSize(width, image.width) || !IsFileSize(height, image.height)) {
        return os::D3DERR_INVALIDCALL;
    }
    const uint32_t levels = LevelCount(mipLevels, image, target);
    Texture* made = nullptr;
    result = device.CreateTexture(image.width, image.height, levels, usage, target, pool, &made);
    if (os::Failed(result)) return result;
    result = FillFace(
        image, 0, target, levels, [made](uint32_t level, LockedRect* locked) { return made->LockRect(level, locked, 0); },
        [made](uint32_t level) { return made->UnlockRect(level); });
    if (os::Failed(result)) {
        made->Release();
        return result;
    }
    *texture = made;
    return os::S_OK;
}

os::Result CreateTextureFromFileEx(Device& device, std::u16string_view path, uint32_t width, uint32_t height,
                                   uint32_t mipLevels, uint32_t usage, Format format, Pool pool, Texture** texture) {
    std::vector<uint8_t> bytes;
    // The file is read before the texture pointer is checked, so a missing file gives
    // ERROR_FILE_NOT_FOUND even when that pointer is null.
    const os::Result result = ReadFile(path, &bytes);
    if (os::Failed(result)) return result;
    return CreateTextureFromFileInMemoryEx(device, bytes, width, height, mipLevels, usage, format, pool, texture);
}

os::Result CreateCubeTextureFromFileInMemory(Device& device, std::span<const uint8_t> bytes, CubeTexture** texture) {
    if (texture == nullptr) return os::D3DERR_INVALIDCALL;
    ImageData image;
    os::Result result = DecodeImageFile(bytes, &image);
    if (os::Failed(result)) return result;
    if (!image.cube) return os::D3DXERR_INVALIDDATA;
    const uint32_t levels = LevelCount(kDefault, image, image.format);
    CubeTexture* made = nullptr;
    result = device.CreateCubeTexture(image.width, levels, 0, image.format, Pool::Managed, &made);
    if (os::Failed(result)) return result;
    // The first failed face ends the loop and leaves its code in result for the check below. The
    // face number serves both as the image's surface index and as the CubeFace value, so the two
    // orders must agree.
    for (uint32_t face = 0; face < kCubeFaceCount && os::Succeeded(result); ++face) {
        const auto cubeFace = static_cast<CubeFace>(face);
        result = FillFace(
            image, face, image.format, levels,
            [made, cubeFace](uint32_t level, LockedRect* locked) { return made->LockRect(cubeFace, level, locked, 0); },
            [made, cubeFace](uint32_t level) { return made->UnlockRect(cubeFace, level); });
    }
    if (os::Failed(result)) {
        made->Release();
        return result;
    }
    *texture = made;
    return os::S_OK;
}

os::Result CreateCubeTextureFromFile(Device& device, std::u16string_view path, CubeTexture** texture) {
    std::vector<uint8_t> bytes;
    const os::Result result = ReadFile(path, &bytes);
    if (os::Failed(result)) return result;
    return CreateCubeTextureFromFileInMemory(device, bytes, texture);
}

}  // namespace gfx
