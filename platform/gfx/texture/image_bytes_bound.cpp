#include "platform/gfx/texture/image_bytes_bound.h"

namespace gfx {

namespace {

constexpr uint64_t kDeflateBestRatio = 1032;
constexpr uint64_t kTgaHeaderBytes = 18;
constexpr uint64_t kTgaPixelsPerPacket = 128;

uint32_t Le16(std::span<const uint8_t> bytes, size_t at) { return bytes[at] | bytes[at + 1] << 8; }

uint32_t Le32(std::span<const uint8_t> bytes, size_t at) { return Le16(bytes, at) | Le16(bytes, at + 2) << 16; }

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

}  // namespace

StbImageKind StbImageKindOf(std::span<const uint8_t> bytes) {
    if (StartsWith(bytes, {0x89, 'P', 'N', 'G'})) return StbImageKind::Png;
    if (StartsWith(bytes, {0xFF, 0xD8})) return StbImageKind::Jpeg;
    if (StartsWith(bytes, {'B', 'M'})) return StbImageKind::Bmp;
    if (LooksLikeTga(bytes)) return StbImageKind::Tga;
    return StbImageKind::Other;
}

bool CanHoldPixels(std::span<const uint8_t> bytes, StbImageKind kind, uint32_t width, uint32_t height) {
    const uint64_t pixels = static_cast<uint64_t>(width) * height;
    switch (kind) {
        case StbImageKind::Tga: return bytes.size() >= TgaLeast(bytes, pixels);
        case StbImageKind::Bmp: return bytes.size() >= BmpLeast(bytes, width, height);
        case StbImageKind::Png: return bytes.size() >= PngLeast(bytes, width, height);
        case StbImageKind::Jpeg: return true;
        case StbImageKind::Other: return false;
    }
    return false;
}

}  // namespace gfx
