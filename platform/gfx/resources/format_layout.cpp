/*
 * Derives row, surface and mip chain sizes from one table of unit sizes, FormatUnitBytes. Block
 * formats are measured in 4x4 blocks and the others in pixels, so a new format needs its entry
 * there and, if compressed or depth, in the matching test.
 */
#include "platform/gfx/resources/format_layout.h"

namespace gfx {

bool IsBlockCompressed(Format format) {
    return format == Format::DXT1 || format == Format::DXT3 || format == Format::DXT5;
}

bool IsDepthFormat(Format format) { return format == Format::D24S8 || format == Format::D16; }

bool IsPlainColourFormat(Format format) {
    return !IsBlockCompressed(format) && !IsDepthFormat(format) && FormatUnitBytes(format) != 0;
}

uint32_t FormatUnitBytes(Format format) {
    switch (format) {
        case Format::A8R8G8B8:
        case Format::X8R8G8B8:
        case Format::A8B8G8R8:
        case Format::X8B8G8R8:
        case Format::R32F:
        case Format::D24S8: return 4;
        case Format::A16B16G16R16F: return 8;
        case Format::R8G8B8: return 3;
        case Format::R5G6B5:
        case Format::X1R5G5B5:
        case Format::A1R5G5B5:
        case Format::A4R4G4B4:
        case Format::D16: return 2;
        case Format::DXT1: return 8;
        case Format::DXT3:
        case Format::DXT5: return 16;
        case Format::Unknown: break;
    }
    return 0;
}

// Halves both sides until each is 1: 8 x 2, 4 x 1, 2 x 1, 1 x 1 makes 4 levels.
uint32_t FullMipChain(uint32_t width, uint32_t height) {
    uint32_t levels = 1;
    while (width > 1 || height > 1) {
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
        ++levels;
    }
    return levels;
}

uint32_t RowBytes(Format format, uint32_t width) {
    // Partial blocks count as whole: a DXT1 row 5 pixels wide takes (5 + 3) / 4 = 2 blocks, 16
    // bytes.
    if (IsBlockCompressed(format)) return ((width + 3) / 4) * FormatUnitBytes(format);
    return width * FormatUnitBytes(format);
}

uint32_t RowCount(Format format, uint32_t height) { return IsBlockCompressed(format) ? (height + 3) / 4 : height; }

uint64_t PackedSurfaceBytes(Format format, uint32_t width, uint32_t height) {
    // Widened before multiplying, so the product is formed in 64 bits.
    return static_cast<uint64_t>(RowBytes(format, width)) * RowCount(format, height);
}

}  // namespace gfx
