#pragma once
// An image as its file holds it: its format, size and mip levels, one chain per face.
#include <cstdint>
#include <vector>

#include "platform/gfx/resources/format.h"
#include "platform/gfx/resources/format_layout.h"

namespace gfx {

// Bytes of a square mip chain of pixels of pixelBytes each, down to 1 x 1.
constexpr uint64_t SquareChainBytes(uint64_t size, uint64_t pixelBytes) {
    return size == 0 ? 0 : size * size * pixelBytes + SquareChainBytes(size / 2, pixelBytes);
}

// The most a decoder may hand out for one file, whatever its kind: the largest texture the
// device takes of 32-bit colour, with its whole chain. A file that claims more is refused
// before it is decoded, so no image costs more memory than the largest texture it could be.
constexpr uint64_t kMaxImageBytes = SquareChainBytes(kMaxSurfaceSize, 4);

struct ImageData {
    Format format = Format::Unknown;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t levels = 0;
    bool cube = false;
    // FaceCount() x levels surfaces, face by face, each of RowCount rows of RowBytes bytes
    // with no padding.
    std::vector<std::vector<uint8_t>> surfaces;

    uint32_t FaceCount() const { return cube ? 6 : 1; }
    const std::vector<uint8_t>& Surface(uint32_t face, uint32_t level) const { return surfaces[face * levels + level]; }
};

}  // namespace gfx
