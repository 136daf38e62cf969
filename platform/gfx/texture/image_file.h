#pragma once
// Decodes an image file held in memory: DDS and PFM by our own readers, PNG, JPEG, TGA, BMP,
// binary PGM and PPM, and Radiance HDR through stb_image.
#include <cstdint>
#include <span>

#include "platform/gfx/texture/image_data.h"
#include "platform/os/result_code.h"

namespace gfx {

// Images decoded by stb_image become one level of A8R8G8B8 when the file has alpha, else
// X8R8G8B8; HDR and PFM pictures one level of A16B16G16R16F. D3DXERR_INVALIDDATA when the
// bytes are no image this layer reads, or one wider or higher than kMaxSurfaceSize, or one
// whose decoder would hand out more than kMaxImageBytes, or one whose file is too short for the
// pixels its header claims (image_bytes_bound.h).
os::Result DecodeImageFile(std::span<const uint8_t> bytes, ImageData* image);

}  // namespace gfx
