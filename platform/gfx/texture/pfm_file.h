#pragma once
// Reads PFM files: "PF" (colour) or "Pf" (grey), the width and height, and a scale whose sign
// gives the byte order of the 32-bit floats that follow (negative: little-endian), rows from
// the bottom of the picture to its top.
#include <cstdint>
#include <span>

#include "platform/gfx/texture/image_data.h"
#include "platform/os/result_code.h"

namespace gfx {

// Whether the bytes start like a PFM file.
bool IsPfmFile(std::span<const uint8_t> bytes);

// One level of A16B16G16R16F, top row first, grey in every colour channel and alpha 1.
// D3DXERR_INVALIDDATA for a header that does not read, a size of 0 or above kMaxSurfaceSize,
// a scale of 0, fewer bytes than the pixels need or more pixels than kMaxImageBytes holds.
os::Result ReadPfm(std::span<const uint8_t> bytes, ImageData* image);

}  // namespace gfx
