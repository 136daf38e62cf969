#pragma once
// An image as its file holds it: its format, size and mip levels, one chain per face.
#include <cstdint>
#include <vector>

#include "platform/gfx/resources/format.h"

namespace gfx {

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
