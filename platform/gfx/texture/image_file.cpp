#include "platform/gfx/texture/image_file.h"

#include <stb/stb_image.h>

#include <climits>

#include "platform/gfx/math/half_float.h"
#include "platform/gfx/resources/format_layout.h"
#include "platform/gfx/texture/dds_file.h"
#include "platform/gfx/texture/image_bytes_bound.h"
#include "platform/gfx/texture/pfm_file.h"

namespace gfx {

namespace {

// The most stb_image hands out for a pixel: four bytes, or four floats of a Radiance picture.
constexpr uint64_t kStbPixelBytes = 4;
constexpr uint64_t kStbHdrPixelBytes = 4 * sizeof(float);

// stb_image hands out the file's own channels: grey, grey and alpha, RGB or RGBA. Its own
// widening to four channels is not asked for, as it misreads 16-bit PGM and PPM samples and
// reads past their buffer. The texture formats keep B, G, R, A in memory order.
std::vector<uint8_t> ToBgra(const stbi_uc* samples, size_t pixels, int channels) {
    const auto step = static_cast<size_t>(channels);
    const bool grey = channels < 3;
    std::vector<uint8_t> bgra(pixels * 4);
    for (size_t i = 0; i < pixels; ++i) {
        const stbi_uc* pixel = samples + i * step;
        bgra[i * 4 + 0] = grey ? pixel[0] : pixel[2];
        bgra[i * 4 + 1] = grey ? pixel[0] : pixel[1];
        bgra[i * 4 + 2] = pixel[0];
        bgra[i * 4 + 3] = channels == 2 ? pixel[1] : channels == 4 ? pixel[3] : 0xFF;
    }
    return bgra;
}

ImageData OneLevel(Format format, int width, int height, std::vector<uint8_t> pixels) {
    ImageData decoded;
    decoded.format = format;
    decoded.width = static_cast<uint32_t>(width);
    decoded.height = static_cast<uint32_t>(height);
    decoded.levels = 1;
    decoded.surfaces.push_back(std::move(pixels));
    return decoded;
}

// Radiance pictures keep their range: four half floats a pixel, in R, G, B, A order.
os::Result DecodeHdr(std::span<const uint8_t> bytes, ImageData* image) {
    int width = 0;
    int height = 0;
    int channels = 0;
    float* rgba = stbi_loadf_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (rgba == nullptr) return os::D3DXERR_INVALIDDATA;
    const size_t values = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    std::vector<uint8_t> halves(values * 2);
    for (size_t i = 0; i < values; ++i) {
        const uint16_t half = FloatToHalf(rgba[i]);
        halves[i * 2] = static_cast<uint8_t>(half);
        halves[i * 2 + 1] = static_cast<uint8_t>(half >> 8);
    }
    stbi_image_free(rgba);
    *image = OneLevel(Format::A16B16G16R16F, width, height, std::move(halves));
    return os::S_OK;
}

// Everything but Radiance pictures is read as 8-bit colour.
os::Result DecodeBytes(std::span<const uint8_t> bytes, ImageData* image) {
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* samples = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 0);
    if (samples == nullptr) return os::D3DXERR_INVALIDDATA;
    const bool alpha = channels == 2 || channels == 4;
    std::vector<uint8_t> bgra = ToBgra(samples, static_cast<size_t>(width) * static_cast<size_t>(height), channels);
    stbi_image_free(samples);
    *image = OneLevel(alpha ? Format::A8R8G8B8 : Format::X8R8G8B8, width, height, std::move(bgra));
    return os::S_OK;
}

os::Result DecodeWithStb(std::span<const uint8_t> bytes, ImageData* image) {
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return os::D3DXERR_INVALIDDATA;
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // The size is checked before the pixels are decoded, so a forged header costs nothing.
    const StbImageKind kind = StbImageKindOf(bytes);
    if (kind == StbImageKind::Other) return os::D3DXERR_INVALIDDATA;
    if (stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) == 0) return os::D3DXERR_INVALIDDATA;
    if (width <= 0 || height <= 0 || width > static_cast<int>(kMaxSurfaceSize) || height > static_cast<int>(kMaxSurfaceSize)) {
        return os::D3DXERR_INVALIDDATA;
    }
    const uint64_t pixelBytes = kind == StbImageKind::Hdr ? kStbHdrPixelBytes : kStbPixelBytes;
    if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * pixelBytes > kMaxImageBytes) {
        return os::D3DXERR_INVALIDDATA;
    }
    if (!CanHoldPixels(bytes, kind, static_cast<uint32_t>(width), static_cast<uint32_t>(height))) {
        return os::D3DXERR_INVALIDDATA;
    }
    return kind == StbImageKind::Hdr ? DecodeHdr(bytes, image) : DecodeBytes(bytes, image);
}

}  // namespace

os::Result DecodeImageFile(std::span<const uint8_t> bytes, ImageData* image) {
    if (image == nullptr) return os::D3DERR_INVALIDCALL;
    if (IsDdsFile(bytes)) return ReadDds(bytes, image);
    if (IsPfmFile(bytes)) return ReadPfm(bytes, image);
    return DecodeWithStb(bytes, image);
}

}  // namespace gfx
