/*
 * Fills a quad in a 32-bit target as two triangles that share a diagonal. RasteriseQuad limits the
 * source rectangle to the image and gathers what stays constant in a Target; RasteriseTriangle
 * then tests pixel centres against the triangle's edges. The three edge values of a covered centre
 * become the weights by which FillPixel finds the texel, which is tinted and met with the target.
 * Nothing is kept between calls.
 */
#include "platform/gfx/draw2d/sprite_raster.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace gfx {

namespace {

struct Target {
    PixelStore& pixels;
    const ArgbImage& image;
    Rect source;
    // The texels of the source rectangle that lie in the image, last ones included.
    int32_t minX, maxX, minY, maxY;
    uint32_t colour;
    SpriteBlend blend;
};

// Twice the signed area of (u, v, p); positive when p lies left of u -> v with y down.
float EdgeFunction(const RasterVertex& u, const RasterVertex& v, float px, float py) {
    return (v.x - u.x) * (py - u.y) - (v.y - u.y) * (px - u.x);
}

// Of an edge and its reverse exactly one owns the centres lying on it.
bool OwnsEdge(const RasterVertex& u, const RasterVertex& v) {
    const float dy = v.y - u.y;
    // With the positive area RasteriseTriangle sets up, the interior lies right of an edge going
    // up the screen and below one going right, so a triangle owns its left and top edges.
    return dy < 0.0f || (dy == 0.0f && v.x > u.x);
}

bool Inside(float weight, bool owned) { return weight > 0.0f || (weight == 0.0f && owned); }

uint8_t Channel(uint32_t argb, int shift) { return static_cast<uint8_t>(argb >> shift); }

uint32_t Modulate(uint32_t texel, uint32_t colour) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // Adding 127 rounds to the nearest: 128 times 128 gives 16511 / 255 = 64, and a colour
        // channel of 255 leaves the texel as it is. The result stays within 255, so it cannot
        // spill into the next channel.
        const uint32_t product = (Channel(texel, shift) * Channel(colour, shift) + 127u) / 255u;
        out |= product << shift;
    }
    return out;
}

// Source over destination by the source's alpha (alpha included), or the source copied, in B,
// G, R, A byte order.
void WritePixel(uint8_t* pixel, uint32_t argb, SpriteBlend blend) {
    const uint8_t source[4] = {Channel(argb, 0), Channel(argb, 8), Channel(argb, 16), Channel(argb, 24)};
    const uint32_t alpha = source[3];
    if (blend == SpriteBlend::CopyWhereVisible && alpha == 0) return;
    for (int i = 0; i < 4; ++i) {
        pixel[i] = blend == SpriteBlend::Alpha
                       ? static_cast<uint8_t>((source[i] * alpha + pixel[i] * (255u - alpha) + 127u) / 255u)
                       : source[i];
    }
}

uint32_t SampleNearest(const Target& target, float u, float v) {
    // A u of 16 on a source 16 texels wide would read one past its end; the clamp brings it back
    // to the last usable texel.
    const float x = std::clamp(static_cast<float>(target.source.left) + std::floor(u), static_cast<float>(target.minX),
                               static_cast<float>(target.maxX));
    const float y = std::clamp(static_cast<float>(target.source.top) + std::floor(v), static_cast<float>(target.minY),
                               static_cast<float>(target.maxY));
    return target.image.pixels[static_cast<size_t>(y) * target.image.width + static_cast<size_t>(x)];
}

void FillPixel(const Target& target, const RasterVertex (&t)[3], const float (&weights)[3], int32_t px, int32_t py) {
    float invW = 0.0f, u = 0.0f, v = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // Texel offsets are not linear across a tilted quad, but u * invW and invW are, so both
        // are summed and then divided. Halfway between u 0 at invW 1 and u 8 at invW 0.5 this
        // gives 2 / 0.75, about 2.67, not 4.
        invW += weights[i] * t[i].invW;
        u += weights[i] * t[i].u * t[i].invW;
        v += weights[i] * t[i].v * t[i].invW;
    }
    if (invW <= 0.0f) return;
    const uint32_t texel = SampleNearest(target, u / invW, v / invW);
    uint8_t* pixel = target.pixels.Row(static_cast<uint32_t>(py)) + static_cast<size_t>(px) * 4;
    WritePixel(pixel, Modulate(texel, target.colour), target.blend);
}

void RasteriseTriangle(const Target& target, RasterVertex a, RasterVertex b, RasterVertex c) {
    float area = EdgeFunction(a, b, c.x, c.y);
    if (!(area != 0.0f) || !std::isfinite(area)) return;
    // A mirrored quad winds the other way; swapping two corners makes the area positive, as the
    // edge tests expect.
    if (area < 0.0f) {
        std::swap(b, c);
        area = -area;
    }
    const RasterVertex t[3] = {a, b, c};
    const bool owned[3] = {OwnsEdge(b, c), OwnsEdge(c, a), OwnsEdge(a, b)};
    const float width = static_cast<float>(target.pixels.Desc().width);
    const float height = static_cast<float>(target.pixels.Desc().height);
    const float minX = std::max(0.0f, std::floor(std::min({a.x, b.x, c.x})));
    const float maxX = std::min(width - 1.0f, std::ceil(std::max({a.x, b.x, c.x})));
    const float minY = std::max(0.0f, std::floor(std::min({a.y, b.y, c.y})));
    const float maxY = std::min(height - 1.0f, std::ceil(std::max({a.y, b.y, c.y})));
    for (float y = minY; y <= maxY; y += 1.0f) {
        for (float x = minX; x <= maxX; x += 1.0f) {
            const float cx = x + 0.5f, cy = y + 0.5f;
            const float w[3] = {EdgeFunction(b, c, cx, cy), EdgeFunction(c, a, cx, cy), EdgeFunction(a, b, cx, cy)};
            if (!Inside(w[0], owned[0]) || !Inside(w[1], owned[1]) || !Inside(w[2], owned[2])) continue;
            const float weights[3] = {w[0] / area, w[1] / area, w[2] / area};
            FillPixel(target, t, weights, static_cast<int32_t>(x), static_cast<int32_t>(y));
        }
    }
}

}  // namespace

void RasteriseQuad(PixelStore& pixels, const ArgbImage& image, const Rect& source, const RasterQuad& quad,
                   uint32_t colour, SpriteBlend blend) {
    const Format format = pixels.Desc().format;
    if (format != Format::A8R8G8B8 && format != Format::X8R8G8B8) return;
    const int32_t minX = std::max(source.left, 0);
    const int32_t maxX = std::min(source.right, static_cast<int32_t>(image.width)) - 1;
    const int32_t minY = std::max(source.top, 0);
    const int32_t maxY = std::min(source.bottom, static_cast<int32_t>(image.height)) - 1;
    // The right and bottom of the source are exclusive, so 10..20 on an image 16 wide leaves
    // 10..15. An empty range must stop here, since std::clamp needs its lower bound no higher than
    // its upper.
    if (minX > maxX || minY > maxY) return;
    const Target target{pixels, image, source, minX, maxX, minY, maxY, colour, blend};
    // Both triangles wind alike and run along the diagonal in opposite directions, so only one
    // owns it and no centre on it is blended twice.
    RasteriseTriangle(target, quad[0], quad[1], quad[2]);
    RasteriseTriangle(target, quad[2], quad[1], quad[3]);
}

}  // namespace gfx
