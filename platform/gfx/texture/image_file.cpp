#include "platform/gfx/texture/image_file.h"

#include <stb/stb_image.h>

#include <climits>

#include "platform/gfx/resources/format_layout.h"
#include "platform/gfx/texture/dds_file.h"
#include "platform/gfx/texture/image_bytes_bound.h"

namespace gfx {

namespace {

// stb_image hands out RGBA bytes; the texture formats keep B, G, R, A in memory order.
std::vector<uint8_t> ToBgra(const stbi_uc* rgba, size_t pixels, bool keepAlpha) {
    std::vector<uint8_t> bgra(pixels * 4);
    for (size_t i = 0; i < pixels; ++i) {
        bgra[i * 4 + 0] = rgba[i * 4 + 2];
        bgra[i * 4 + 1] = rgba[i * 4 + 1];
        bgra[i * 4 + 2] = rgba[i * 4 + 0];
        bgra[i * 4 + 3] = keepAlpha ? rgba[i * 4 + 3] : 0xFF;
    }
    return bgra;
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
    if (!CanHoldPixels(bytes, kind, static_cast<uint32_t>(width), static_cast<uint32_t>(height))) {
        return os::D3DXERR_INVALIDDATA;
    }
    stbi_uc* rgba = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
    if (rgba == nullptr) return os::D3DXERR_INVALIDDATA;
    const bool alpha = channels == 2 || channels == 4;
    ImageData decoded;
    decoded.format = alpha ? Format::A8R8G8B8 : Format::X8R8G8B8;
    decoded.width = static_cast<uint32_t>(width);
    decoded.height = static_cast<uint32_t>(height);
    decoded.levels = 1;
    decoded.surfaces.push_back(ToBgra(rgba, static_cast<size_t>(width) * static_cast<size_t>(height), alpha));
    stbi_image_free(rgba);
    *image = std::move(decoded);
    return os::S_OK;
}

}  // namespace

os::Result DecodeImageFile(std::span<const uint8_t> bytes, ImageData* image) {
    if (image == nullptr) return os::D3DERR_INVALIDCALL;
    if (IsDdsFile(bytes)) return ReadDds(bytes, image);
    return DecodeWithStb(bytes, image);
}

}  // namespace gfx
