#pragma once
// Reads the uncompressed 24-bit BMP files that scripted runs save as screenshots, so that a
// test can look at the pixels of a frame.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace testsupport {

// Pixels row by row from the top, each 0xFFRRGGBB.
struct BmpPicture {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> pixels;

    uint32_t At(uint32_t x, uint32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// None when the file is missing, is not a 24-bit uncompressed BMP or is shorter than its rows.
std::optional<BmpPicture> ReadBmp(const std::filesystem::path& path);

}  // namespace testsupport
