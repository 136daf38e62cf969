#pragma once
// Whether an image file is long enough for the pixels its header claims, so that a forged
// header cannot make the decoder allocate and fill a picture that was never stored.
#include <cstdint>
#include <span>

namespace gfx {

// Pgm and Ppm are the binary forms ("P5", "P6"); Hdr is Radiance's picture format.
enum class StbImageKind { Png, Jpeg, Tga, Bmp, Pgm, Ppm, Hdr, Other };

// The kind by the file's signature (TGA, which has none, by a header that makes sense).
StbImageKind StbImageKindOf(std::span<const uint8_t> bytes);

// False when the file is shorter than the least its encoding needs for width x height
// pixels: uncompressed TGA, BMP, PGM and PPM need every pixel (PGM and PPM after their
// header), run-length TGA a packet per
// 128 pixels, PNG a byte per 1032 of its filtered rows (deflate's best ratio) and every chunk up
// to IEND whole, none longer than the bytes left after it begins. JPEG has no
// such floor. HDR pixels are walked as they are coded: every flat pixel and every run must be
// there, and a run of no pixels, on which the decoder would never end, is refused.
bool CanHoldPixels(std::span<const uint8_t> bytes, StbImageKind kind, uint32_t width, uint32_t height);

}  // namespace gfx
