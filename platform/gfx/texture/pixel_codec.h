#pragma once
// Pixels of any colour format to and from 32-bit ARGB (alpha in the top byte), the common
// form in which images are converted and their mip levels made.
#include <cstdint>
#include <vector>

#include "platform/gfx/resources/format.h"

namespace gfx {

// Where a plain format keeps each channel in its little-endian pixel; 0 for a missing channel.
struct ChannelMasks {
    uint32_t a, r, g, b;
};

// False for a format that is not a plain colour format.
bool GetChannelMasks(Format format, ChannelMasks* masks);

struct ArgbImage {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> pixels;  // row by row, no padding
};

// Plain colour formats, the compressed ones and four 16-bit float channels (clamped to 0..1).
bool CanDecodeToArgb(Format format);
// Plain colour formats only.
bool CanEncodeFromArgb(Format format);

// rows holds RowCount(format, height) rows of RowBytes(format, width) bytes, pitch apart.
ArgbImage DecodeToArgb(Format format, const uint8_t* rows, uint32_t pitch, uint32_t width, uint32_t height);
// Plain colour formats, and four 16-bit float channels for the mip levels made below a
// floating-point image (8 bits of each channel carried over).
void EncodeFromArgb(Format format, const ArgbImage& image, uint8_t* rows, uint32_t pitch);
// One pixel of a plain colour format, FormatUnitBytes(format) bytes at out.
void EncodeArgbPixel(Format format, uint32_t argb, uint8_t* out);

// The next mip level: each pixel the average of the 2 x 2 (or fewer, at an odd edge)
// pixels it covers.
ArgbImage HalveArgb(const ArgbImage& image);

}  // namespace gfx
