#pragma once
// Whether an image file is long enough for the pixels its header claims, so that a forged
// header cannot make the decoder allocate and fill a picture that was never stored.
#include <cstdint>
#include <span>

namespace gfx {

enum class StbImageKind { Png, Jpeg, Tga, Bmp, Other };

// The kind by the file's signature (TGA, which has none, by a header that makes sense).
StbImageKind StbImageKindOf(std::span<const uint8_t> bytes);

// False when the file is shorter than the least its encoding needs for width x height
// pixels: uncompressed TGA and BMP need every pixel, run-length TGA a packet per 128 pixels,
// PNG a byte per 1032 of its filtered rows (deflate's best ratio). JPEG has no such floor.
bool CanHoldPixels(std::span<const uint8_t> bytes, StbImageKind kind, uint32_t width, uint32_t height);

}  // namespace gfx
