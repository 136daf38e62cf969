#pragma once
// Small image files for the texture tests, encoded by stb_image_write. Header only, so
// that stb's library is linked by the test programs that use it.
#include <stb/stb_image_write.h>

#include <cstdint>
#include <vector>

namespace testsupport {

enum class ImageKind { Png, Jpeg, Tga, Bmp };

// pixels holds width x height pixels of channels bytes each (r, g, b and, with 4, a).
inline std::vector<uint8_t> EncodeImage(ImageKind kind, int width, int height, int channels,
                                        const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> file;
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        const auto* bytes = static_cast<const uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    switch (kind) {
        case ImageKind::Png: stbi_write_png_to_func(append, &file, width, height, channels, pixels.data(), width * channels); break;
        case ImageKind::Jpeg: stbi_write_jpg_to_func(append, &file, width, height, channels, pixels.data(), 100); break;
        case ImageKind::Tga: stbi_write_tga_to_func(append, &file, width, height, channels, pixels.data()); break;
        case ImageKind::Bmp: stbi_write_bmp_to_func(append, &file, width, height, channels, pixels.data()); break;
    }
    return file;
}

// width x height pixels of one colour.
inline std::vector<uint8_t> SolidPixels(int width, int height, std::vector<uint8_t> pixel) {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), pixel.begin(), pixel.end());
    return pixels;
}

}  // namespace testsupport
