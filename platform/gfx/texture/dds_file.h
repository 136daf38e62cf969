#pragma once
// Reads DDS files: uncompressed colour formats and DXT1, DXT3 and DXT5, plain 2D images
// and cube maps with all six faces, with their stored mip levels.
#include <cstdint>
#include <span>

#include "platform/gfx/texture/image_data.h"
#include "platform/os/result_code.h"

namespace gfx {

// Whether the bytes start like a DDS file.
bool IsDdsFile(std::span<const uint8_t> bytes);

// D3DXERR_INVALIDDATA for anything it cannot read: a size above kMaxSurfaceSize, more levels
// than the size allows, a format or kind it does not know (volumes, partial cube maps, the
// extended header), fewer bytes than the surfaces need or surfaces of more than kMaxImageBytes.
os::Result ReadDds(std::span<const uint8_t> bytes, ImageData* image);

}  // namespace gfx
