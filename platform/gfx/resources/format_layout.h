#pragma once
// How the pixels of a format lie in memory: bytes per pixel or per 4x4 block, rows of a
// level, and the sizes of the levels of a mip chain.
#include <cstdint>

#include "platform/gfx/resources/format.h"

namespace gfx {

// The largest width or height of a texture or surface.
constexpr uint32_t kMaxSurfaceSize = 8192;

bool IsBlockCompressed(Format format);
bool IsDepthFormat(Format format);
// A colour format whose pixels can be read and written one by one.
bool IsPlainColourFormat(Format format);

// Bytes of one pixel, or of one 4x4 block of a compressed format; 0 for an unknown format.
uint32_t FormatUnitBytes(Format format);

// The width or height of a mip level: halved per level, never below 1.
constexpr uint32_t LevelExtent(uint32_t size, uint32_t level) {
    return level >= 32 || (size >> level) == 0 ? 1 : size >> level;
}
// Levels down to 1 x 1.
uint32_t FullMipChain(uint32_t width, uint32_t height);

// Bytes of one packed row of pixels (of blocks, for a compressed format).
uint32_t RowBytes(Format format, uint32_t width);
// Rows of pixels (of blocks, for a compressed format).
uint32_t RowCount(Format format, uint32_t height);
// Bytes of a packed surface, as a file stores it.
uint64_t PackedSurfaceBytes(Format format, uint32_t width, uint32_t height);

}  // namespace gfx
