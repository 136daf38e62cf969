#pragma once
// Small image files for the texture tests, encoded by stb_image_write. Header only, so
// that stb's library is linked by the test programs that use it.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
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

// A binary PGM (1 channel) or PPM (3 channels) file of 8-bit samples, or of 16-bit ones that
// hold each sample v as v * 257 (its byte twice), which reads back as v in 8 bits.
inline std::vector<uint8_t> EncodePnm(int width, int height, int channels, const std::vector<uint8_t>& pixels,
                                      bool sixteenBit = false) {
    const std::string header = (channels == 1 ? "P5\n" : "P6\n") + std::to_string(width) + " " +
                               std::to_string(height) + (sixteenBit ? "\n65535\n" : "\n255\n");
    std::vector<uint8_t> file(header.begin(), header.end());
    for (uint8_t sample : pixels) {
        file.push_back(sample);
        if (sixteenBit) file.push_back(sample);
    }
    return file;
}

// A Radiance picture of rgb floats, top row first.
inline std::vector<uint8_t> EncodeHdr(int width, int height, const std::vector<float>& rgb) {
    std::vector<uint8_t> file;
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        const auto* bytes = static_cast<const uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    stbi_write_hdr_to_func(append, &file, width, height, 3, rgb.data());
    return file;
}

// A PFM file of channels (1 or 3) floats a pixel given top row first, stored bottom row first
// in the byte order the scale's sign names.
inline std::vector<uint8_t> EncodePfm(int width, int height, int channels, const std::vector<float>& values,
                                      bool littleEndian) {
    const std::string header = (channels == 3 ? "PF\n" : "Pf\n") + std::to_string(width) + " " +
                               std::to_string(height) + "\n" + (littleEndian ? "-1.0\n" : "1.0\n");
    std::vector<uint8_t> file(header.begin(), header.end());
    const size_t row = static_cast<size_t>(width) * channels;
    for (int y = height - 1; y >= 0; --y) {
        for (size_t i = 0; i < row; ++i) {
            uint32_t bits = 0;
            std::memcpy(&bits, &values[static_cast<size_t>(y) * row + i], 4);
            for (int b = 0; b < 4; ++b) file.push_back(static_cast<uint8_t>(bits >> (8 * (littleEndian ? b : 3 - b))));
        }
    }
    return file;
}

// A Radiance picture of one RGBE colour, every row run-length coded in runs of 127 pixels, so
// that a picture of the largest size takes a few megabytes; width 8 to 32767.
inline std::vector<uint8_t> EncodeSolidHdr(int width, int height, std::array<uint8_t, 4> rgbe) {
    const std::string header = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y " + std::to_string(height) + " +X " +
                               std::to_string(width) + "\n";
    std::vector<uint8_t> row = {2, 2, static_cast<uint8_t>(width >> 8), static_cast<uint8_t>(width)};
    for (uint8_t value : rgbe) {
        for (int left = width; left > 0; left -= 127) row.insert(row.end(), {static_cast<uint8_t>(128 + std::min(left, 127)), value});
    }
    std::vector<uint8_t> file(header.begin(), header.end());
    file.reserve(file.size() + row.size() * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) file.insert(file.end(), row.begin(), row.end());
    return file;
}

// The PNG file with the stored length of its first chunk of the type changed, its data kept.
inline std::vector<uint8_t> WithPngChunkLength(std::vector<uint8_t> png, std::string_view type, uint32_t length) {
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t stored = uint32_t{png[at]} << 24 | uint32_t{png[at + 1]} << 16 | uint32_t{png[at + 2]} << 8 | png[at + 3];
        if (std::string_view(reinterpret_cast<const char*>(&png[at + 4]), 4) == type) {
            for (int i = 0; i < 4; ++i) png[at + static_cast<size_t>(i)] = static_cast<uint8_t>(length >> (24 - 8 * i));
            break;
        }
        at += 12 + stored;
    }
    return png;
}

// width x height pixels of one colour.
inline std::vector<uint8_t> SolidPixels(int width, int height, std::vector<uint8_t> pixel) {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), pixel.begin(), pixel.end());
    return pixels;
}

}  // namespace testsupport
