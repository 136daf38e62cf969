#pragma once
// Filling a sprite's quad in the pixels of a render target, as the null device's sprites
// draw: the texel nearest each covered pixel centre, times a colour, met with the target as
// the batch's blend says.
#include <array>
#include <cstdint>

#include "platform/gfx/device/rect.h"
#include "platform/gfx/draw2d/sprite_batch.h"
#include "platform/gfx/resources/null_resources.h"
#include "platform/gfx/texture/pixel_codec.h"

namespace gfx {

// A corner of the quad on the target: pixel position (y down), the reciprocal of its clip w
// (1 for a quad placed in pixels) and its texel offset from the source rectangle's top-left.
struct RasterVertex {
    float x, y;
    float invW;
    float u, v;
};

// The corners of the source rectangle's top-left, top-right, bottom-left and bottom-right.
using RasterQuad = std::array<RasterVertex, 4>;

// A pixel is covered when its centre lies inside the quad; a centre on the edge shared by
// the quad's two triangles is filled once. Only A8R8G8B8 and X8R8G8B8 targets are filled.
void RasteriseQuad(PixelStore& target, const ArgbImage& image, const Rect& source, const RasterQuad& quad,
                   uint32_t colour, SpriteBlend blend);

}  // namespace gfx
