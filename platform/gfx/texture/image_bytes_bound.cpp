#include "platform/gfx/texture/image_bytes_bound.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace gfx {

namespace {

constexpr uint64_t kDeflateBestRatio = 1032;
constexpr uint64_t kTgaHeaderBytes = 18;
constexpr uint64_t kTgaPixelsPerPacket = 128;
constexpr uint64_t kHdrPixelBytes = 4;
constexpr std::pair<uint64_t, uint64_t> kHdrRunLengthWidths = {8, 32767};
constexpr uint64_t kPnmLargestSample = 65535;
constexpr uint64_t kPngSignatureBytes = 8;
// A chunk's length, type and CRC around its data.
constexpr uint64_t kPngChunkFrameBytes = 12;
constexpr uint32_t kPngLongestChunk = 0x7FFFFFFF;
constexpr std::string_view kPngEnd = "IEND";

uint32_t Le16(std::span<const uint8_t> bytes, size_t at) { return bytes[at] | bytes[at + 1] << 8; }

uint32_t Le32(std::span<const uint8_t> bytes, size_t at) { return Le16(bytes, at) | Le16(bytes, at + 2) << 16; }

uint32_t Be32(std::span<const uint8_t> bytes, size_t at) {
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

bool StartsWith(std::span<const uint8_t> bytes, std::initializer_list<uint8_t> signature) {
    if (bytes.size() < signature.size()) return false;
    size_t i = 0;
    for (uint8_t byte : signature) {
        if (bytes[i++] != byte) return false;
    }
    return true;
}

bool IsTgaType(uint8_t type) { return type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11; }

bool LooksLikeTga(std::span<const uint8_t> bytes) {
    if (bytes.size() < kTgaHeaderBytes) return false;
    const uint8_t bits = bytes[16];
    return bytes[1] <= 1 && IsTgaType(bytes[2]) &&
           (bits == 8 || bits == 15 || bits == 16 || bits == 24 || bits == 32);
}

uint64_t TgaLeast(std::span<const uint8_t> bytes, uint64_t pixels) {
    const uint64_t pixelBytes = (bytes[16] + 7u) / 8u;
    const uint64_t colourMap = bytes[1] == 1 ? Le16(bytes, 5) * ((bytes[7] + 7u) / 8u) : 0;
    const uint64_t header = kTgaHeaderBytes + bytes[0] + colourMap;
    const bool runLength = bytes[2] >= 9;
    if (!runLength) return header + pixels * pixelBytes;
    return header + (pixels + kTgaPixelsPerPacket - 1) / kTgaPixelsPerPacket * (1 + pixelBytes);
}

// Only the uncompressed layouts; the decoder refuses the run-length ones itself.
uint64_t BmpLeast(std::span<const uint8_t> bytes, uint64_t width, uint64_t height) {
    if (bytes.size() < 34) return 0;
    const uint32_t compression = Le32(bytes, 30);
    if (compression != 0 && compression != 3) return 0;
    const uint64_t bits = Le16(bytes, 28);
    return (width * bits + 31) / 32 * 4 * height;
}

uint64_t PngLeast(std::span<const uint8_t> bytes, uint64_t width, uint64_t height) {
    if (bytes.size() < 26) return 0;
    const uint64_t depth = bytes[24];
    const uint8_t colour = bytes[25];
    const uint64_t samples = colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1;
    const uint64_t rowBytes = 1 + (width * samples * depth + 7) / 8;
    return rowBytes * height / kDeflateBestRatio;
}

// The decoder grows its buffer to a chunk's stored length before it reads the chunk, so every
// chunk up to IEND must lie whole in the file. Each step passes at least a chunk's frame: the
// walk ends within the file's length.
bool PngChunksFit(std::span<const uint8_t> bytes) {
    if (bytes.size() < kPngSignatureBytes) return false;
    for (uint64_t at = kPngSignatureBytes; bytes.size() - at >= kPngChunkFrameBytes;) {
        const uint32_t length = Be32(bytes, at);
        if (length > kPngLongestChunk || length > bytes.size() - at - kPngChunkFrameBytes) return false;
        if (std::equal(kPngEnd.begin(), kPngEnd.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at + 4))) return true;
        at += kPngChunkFrameBytes + length;
    }
    return false;
}

bool StartsWithText(std::span<const uint8_t> bytes, std::string_view text) {
    return bytes.size() >= text.size() && std::equal(text.begin(), text.end(), bytes.begin());
}

bool IsPnmSpace(uint8_t byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); }

// "P5" or "P6" and white space.
bool IsBinaryPnm(std::span<const uint8_t> bytes, char form) {
    return bytes.size() >= 3 && bytes[0] == 'P' && bytes[1] == form && IsPnmSpace(bytes[2]);
}

// The header's four words (magic, width, height, largest sample) with white space and "#"
// comments between them, and the one white-space byte after the last: where the samples start,
// and whether they take two bytes.
struct PnmRaster {
    uint64_t start = 0;
    uint64_t sampleBytes = 1;
};

PnmRaster PnmRasterOf(std::span<const uint8_t> bytes) {
    size_t at = 0;
    uint64_t largest = 0;
    for (int word = 0; word < 4; ++word) {
        while (at < bytes.size() && (IsPnmSpace(bytes[at]) || bytes[at] == '#')) {
            if (bytes[at] == '#') {
                while (at < bytes.size() && bytes[at] != '\n') ++at;
            } else {
                ++at;
            }
        }
        largest = 0;
        for (; at < bytes.size() && !IsPnmSpace(bytes[at]); ++at) {
            largest = std::min<uint64_t>(largest * 10 + static_cast<uint8_t>(bytes[at] - '0'), kPnmLargestSample);
        }
    }
    return {at + 1, largest > 255 ? 2u : 1u};
}

uint64_t PnmLeast(std::span<const uint8_t> bytes, uint64_t pixels, uint64_t channels) {
    const PnmRaster raster = PnmRasterOf(bytes);
    return raster.start + pixels * channels * raster.sampleBytes;
}

// The pixels follow the line of the size, which follows the empty line that ends the header.
uint64_t HdrRasterStart(std::span<const uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const size_t headerEnd = text.find("\n\n");
    const size_t sizeEnd = headerEnd == std::string_view::npos ? headerEnd : text.find('\n', headerEnd + 2);
    return sizeEnd == std::string_view::npos ? text.size() : sizeEnd + 1;
}

// One channel of a run-length row: runs (a count above 128 and one value) and dumps (a count
// and that many values) that fill the row exactly. A dump of none would never end the row.
bool SkipHdrChannel(std::span<const uint8_t> bytes, uint64_t& at, uint64_t width) {
    for (uint64_t filled = 0; filled < width;) {
        if (at >= bytes.size()) return false;
        const uint64_t count = bytes[at++];
        const bool run = count > 128;
        const uint64_t pixels = run ? count - 128 : count;
        const uint64_t values = run ? 1 : count;
        if (pixels == 0 || pixels > width - filled || bytes.size() - at < values) return false;
        at += values;
        filled += pixels;
    }
    return true;
}

// Walks the pixels as the decoder reads them, which never stops on its own at the end of the
// bytes: flat pixels of 4 bytes, or rows of a 4-byte head (2, 2, the width) and four channels.
// A row without that head turns the rest of the picture, from its second pixel, into flat pixels.
bool HdrRasterFits(std::span<const uint8_t> bytes, uint64_t width, uint64_t height) {
    uint64_t at = HdrRasterStart(bytes);
    const uint64_t flat = width * height * kHdrPixelBytes;
    if (width < kHdrRunLengthWidths.first || width > kHdrRunLengthWidths.second) return bytes.size() - at >= flat;
    for (uint64_t row = 0; row < height; ++row) {
        if (bytes.size() - at < 4) return false;
        if (bytes[at] != 2 || bytes[at + 1] != 2 || (bytes[at + 2] & 0x80) != 0) return bytes.size() - at >= flat;
        if ((uint64_t{bytes[at + 2]} << 8 | bytes[at + 3]) != width) return false;
        at += 4;
        for (int channel = 0; channel < 4; ++channel) {
            if (!SkipHdrChannel(bytes, at, width)) return false;
        }
    }
    return true;
}

}  // namespace

StbImageKind StbImageKindOf(std::span<const uint8_t> bytes) {
    if (StartsWith(bytes, {0x89, 'P', 'N', 'G'})) return StbImageKind::Png;
    if (StartsWith(bytes, {0xFF, 0xD8})) return StbImageKind::Jpeg;
    if (StartsWith(bytes, {'B', 'M'})) return StbImageKind::Bmp;
    if (IsBinaryPnm(bytes, '5')) return StbImageKind::Pgm;
    if (IsBinaryPnm(bytes, '6')) return StbImageKind::Ppm;
    if (StartsWithText(bytes, "#?RADIANCE\n") || StartsWithText(bytes, "#?RGBE\n")) return StbImageKind::Hdr;
    if (LooksLikeTga(bytes)) return StbImageKind::Tga;
    return StbImageKind::Other;
}

bool CanHoldPixels(std::span<const uint8_t> bytes, StbImageKind kind, uint32_t width, uint32_t height) {
    const uint64_t pixels = static_cast<uint64_t>(width) * height;
    switch (kind) {
        case StbImageKind::Tga: return bytes.size() >= TgaLeast(bytes, pixels);
        case StbImageKind::Bmp: return bytes.size() >= BmpLeast(bytes, width, height);
        case StbImageKind::Png: return PngChunksFit(bytes) && bytes.size() >= PngLeast(bytes, width, height);
        case StbImageKind::Pgm: return bytes.size() >= PnmLeast(bytes, pixels, 1);
        case StbImageKind::Ppm: return bytes.size() >= PnmLeast(bytes, pixels, 3);
        case StbImageKind::Hdr: return HdrRasterFits(bytes, width, height);
        case StbImageKind::Jpeg: return true;
        case StbImageKind::Other: return false;
    }
    return false;
}

}  // namespace gfx
