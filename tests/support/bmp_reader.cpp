/*
 * Loads a whole BMP file into memory, checks its header and size, and turns the rows into pixels
 * that run from the top down. Every check comes before the first pixel is read, so the copying
 * loop needs no bounds tests of its own.
 */
#include "tests/support/bmp_reader.h"

#include <fstream>
#include <iterator>

namespace testsupport {

namespace {

uint32_t Get32(const std::vector<uint8_t>& bytes, size_t at) {
    // The top byte is made unsigned before the shift, so a value of 128 or more does not land in
    // the sign bit of an int. The caller makes sure that four bytes are there.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

uint16_t Get16(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

}  // namespace

std::optional<BmpPicture> ReadBmp(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    constexpr size_t kHeaders = 54;
    // A missing file reads as no bytes and ends here too. Past this line the fixed header offsets,
    // up to byte 33, can be read.
    if (bytes.size() < kHeaders || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
    if (Get16(bytes, 28) != 24 || Get32(bytes, 30) != 0) return std::nullopt;
    BmpPicture picture{Get32(bytes, 18), Get32(bytes, 22), {}};
    const size_t offset = Get32(bytes, 10);
    // Rows are padded to a multiple of four bytes: a width of 3 needs 9 bytes and takes 12.
    const size_t rowBytes = (static_cast<size_t>(picture.width) * 3 + 3) / 4 * 4;
    // A width of 0 would make rowBytes 0 and the division below invalid. A negative height, which
    // marks rows stored from the top, reads as a huge number and is refused.
    if (picture.width == 0 || picture.height == 0 || picture.width > 16384 || picture.height > 16384) {
        return std::nullopt;
    }
    if (offset > bytes.size() || (bytes.size() - offset) / rowBytes < picture.height) return std::nullopt;
    picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
    for (uint32_t y = 0; y < picture.height; ++y) {
        // The file's rows run from the bottom up.
        const size_t row = offset + (picture.height - 1 - y) * rowBytes;
        for (uint32_t x = 0; x < picture.width; ++x) {
            const size_t at = row + static_cast<size_t>(x) * 3;
            picture.pixels[static_cast<size_t>(y) * picture.width + x] =
                0xFF000000u | static_cast<uint32_t>(bytes[at + 2]) << 16 | bytes[at + 1] << 8 | bytes[at];
        }
    }
    return picture;
}

}  // namespace testsupport
