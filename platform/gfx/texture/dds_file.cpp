/*
 * Turns the bytes of a DDS file into an ImageData. ReadHeader runs first and settles size, level
 * count, faces and format; ReadSurfaces relies on these, because the surfaces lie back to back
 * after the header and their lengths must be computed. Both fill a local image that reaches the
 * caller only when they succeed.
 */
#include "platform/gfx/texture/dds_file.h"

#include "platform/gfx/resources/format_layout.h"
#include "platform/gfx/texture/pixel_codec.h"

namespace gfx {

namespace {

constexpr uint32_t kMagic = FourCC('D', 'D', 'S', ' ');
constexpr uint32_t kHeaderSize = 124;
constexpr size_t kDataOffset = 4 + kHeaderSize;

constexpr uint32_t kFlagMipMapCount = 0x20000;
constexpr uint32_t kPixelAlpha = 0x1;
constexpr uint32_t kPixelFourCC = 0x4;
constexpr uint32_t kPixelRgb = 0x40;
constexpr uint32_t kCaps2CubeMap = 0x200;
constexpr uint32_t kCaps2AllFaces = 0xFC00;
constexpr uint32_t kCaps2Volume = 0x200000;

// Offsets of the header's fields from the start of the file.
constexpr size_t kSizeAt = 4;
constexpr size_t kFlagsAt = 8;
constexpr size_t kHeightAt = 12;
constexpr size_t kWidthAt = 16;
constexpr size_t kMipCountAt = 28;
constexpr size_t kPixelFlagsAt = 80;
constexpr size_t kFourCCAt = 84;
constexpr size_t kBitCountAt = 88;
constexpr size_t kRedMaskAt = 92;
constexpr size_t kGreenMaskAt = 96;
constexpr size_t kBlueMaskAt = 100;
constexpr size_t kAlphaMaskAt = 104;
constexpr size_t kCaps2At = 112;

constexpr Format kPlainFormats[] = {Format::A8R8G8B8, Format::X8R8G8B8, Format::A8B8G8R8, Format::X8B8G8R8,
                                   Format::R8G8B8,   Format::R5G6B5,   Format::X1R5G5B5, Format::A1R5G5B5,
                                   Format::A4R4G4B4};

// Reads a little-endian value whatever the host's byte order. The caller must make sure that four
// bytes exist at the offset; for the header's fields the length check in IsDdsFile does.
uint32_t Word(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

Format PixelFormat(std::span<const uint8_t> bytes) {
    const uint32_t flags = Word(bytes, kPixelFlagsAt);
    if ((flags & kPixelFourCC) != 0) {
        // A compressed format's enum value is its four-character code, so the cast needs no table;
        // codes that are not block compressed are refused.
        const auto code = static_cast<Format>(Word(bytes, kFourCCAt));
        return IsBlockCompressed(code) ? code : Format::Unknown;
    }
    if ((flags & kPixelRgb) == 0) return Format::Unknown;
    // Without the alpha flag the stored alpha mask is ignored and counts as 0, which lets the file
    // match a format without alpha whatever that field holds.
    const uint32_t alpha = (flags & kPixelAlpha) != 0 ? Word(bytes, kAlphaMaskAt) : 0;
    for (Format candidate : kPlainFormats) {
        ChannelMasks masks{};
        GetChannelMasks(candidate, &masks);
        if (FormatUnitBytes(candidate) * 8 == Word(bytes, kBitCountAt) && masks.r == Word(bytes, kRedMaskAt) &&
            masks.g == Word(bytes, kGreenMaskAt) && masks.b == Word(bytes, kBlueMaskAt) && masks.a == alpha) {
            return candidate;
        }
    }
    return Format::Unknown;
}

// Faces of the file: 1, 6, or 0 for a kind this reader does not take.
uint32_t FaceCount(uint32_t caps2) {
    if ((caps2 & kCaps2Volume) != 0) return 0;
    if ((caps2 & kCaps2CubeMap) == 0) return 1;
    // A cube map must have all six face bits set, since ImageData has no way to say which faces
    // are absent.
    return (caps2 & kCaps2AllFaces) == kCaps2AllFaces ? 6 : 0;
}

bool ReadHeader(std::span<const uint8_t> bytes, ImageData* image) {
    if (!IsDdsFile(bytes) || Word(bytes, kSizeAt) != kHeaderSize) return false;
    image->width = Word(bytes, kWidthAt);
    image->height = Word(bytes, kHeightAt);
    if (image->width == 0 || image->height == 0 || image->width > kMaxSurfaceSize || image->height > kMaxSurfaceSize) {
        return false;
    }
    // The count field is read only when its flag is set; a missing or zero count means the single
    // top level.
    const uint32_t stored = (Word(bytes, kFlagsAt) & kFlagMipMapCount) != 0 ? Word(bytes, kMipCountAt) : 0;
    image->levels = stored == 0 ? 1 : stored;
    if (image->levels > FullMipChain(image->width, image->height)) return false;
    const uint32_t faces = FaceCount(Word(bytes, kCaps2At));
    if (faces == 0 || (faces == 6 && image->width != image->height)) return false;
    image->cube = faces == 6;
    image->format = PixelFormat(bytes);
    return image->format != Format::Unknown;
}

bool ReadSurfaces(std::span<const uint8_t> bytes, ImageData* image) {
    size_t at = kDataOffset;
    // Faces outside, levels inside: ImageData::Surface indexes by face * levels + level and
    // depends on this order.
    for (uint32_t face = 0; face < image->FaceCount(); ++face) {
        for (uint32_t level = 0; level < image->levels; ++level) {
            const uint64_t size = PackedSurfaceBytes(image->format, LevelExtent(image->width, level),
                                                     LevelExtent(image->height, level));
            // The offset starts within the file and grows only by sizes that passed this test, so
            // the subtraction cannot wrap. The second half caps the sum over all faces and levels
            // before the copy. A 4 x 4 image of 32-bit pixels with three levels takes 64 + 16 + 4
            // = 84 bytes and ends at offset 212; bytes after the last surface are ignored.
            if (size > bytes.size() - at || at - kDataOffset + size > kMaxImageBytes) return false;
            const auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(at);
            image->surfaces.emplace_back(begin, begin + static_cast<std::ptrdiff_t>(size));
            at += size;
        }
    }
    return true;
}

}  // namespace

// The length is tested first, so the magic is never read from a shorter span.
bool IsDdsFile(std::span<const uint8_t> bytes) { return bytes.size() >= kDataOffset && Word(bytes, 0) == kMagic; }

os::Result ReadDds(std::span<const uint8_t> bytes, ImageData* image) {
    if (image == nullptr) return os::D3DERR_INVALIDCALL;
    // On failure the caller's image keeps its old contents.
    ImageData read;
    if (!ReadHeader(bytes, &read) || !ReadSurfaces(bytes, &read)) return os::D3DXERR_INVALIDDATA;
    *image = std::move(read);
    return os::S_OK;
}

}  // namespace gfx
