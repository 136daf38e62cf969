/*
 * Rasterises simple shapes into an RGBA buffer without smoothing: a pixel is either replaced
 * whole, alpha included, or left alone. Every stroke ends in Put, which shifts the area's
 * coordinates to the canvas and does the clipping. Rectangular strokes visit just their own
 * pixels, while the round and slanted ones test the centre of each pixel of the current area, so
 * the area has to be set before painting.
 */
#include "tools/gui-skin/skin_canvas.h"

#include <algorithm>
#include <cmath>

namespace guiskin {

namespace {

// Whether the point lies on the left of the edge from a to b (or on it).
float Side(float ax, float ay, float bx, float by, float px, float py) {
    // The cross product of the edge and the point's offset from a. With y growing downwards, the
    // edge from (0, 0) to (8, 0) and the point (4, 3) below it give 8 * 3 = 24.
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

float DistanceToSegment(float x1, float y1, float x2, float y2, float px, float py) {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    const float length = dx * dx + dy * dy;
    // The variable length holds the squared length, which is what the projection divides by.
    // Clamping t to the ends gives lines round caps, and a segment of no length is treated as a
    // point.
    const float t = length > 0.0f ? std::clamp(((px - x1) * dx + (py - y1) * dy) / length, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - (x1 + t * dx), py - (y1 + t * dy));
}

// Needs t from 0 to 1, which keeps the result between a and b. From 92 to 44 at t = 1/3 it gives
// 76.
uint8_t Mix(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
}

}  // namespace

SkinCanvas::SkinCanvas(int width, int height)
    : m_width(width), m_height(height), m_area{0, 0, width, height},
      m_pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0) {}

void SkinCanvas::Put(int x, int y, Rgba colour) {
    if (x < 0 || y < 0 || x >= m_area.w || y >= m_area.h) return;
    const int px = m_area.x + x;
    const int py = m_area.y + y;
    // The area itself may reach beyond the canvas, so the shifted position is checked again before
    // it becomes an index.
    if (px < 0 || py < 0 || px >= m_width || py >= m_height) return;
    uint8_t* pixel = &m_pixels[(static_cast<size_t>(py) * static_cast<size_t>(m_width) + static_cast<size_t>(px)) * 4];
    pixel[0] = colour.r;
    pixel[1] = colour.g;
    pixel[2] = colour.b;
    pixel[3] = colour.a;
}

void SkinCanvas::Fill(int x, int y, int w, int h, Rgba colour) {
    for (int row = y; row < y + h; ++row) {
        for (int column = x; column < x + w; ++column) Put(column, row, colour);
    }
}

void SkinCanvas::Gradient(int x, int y, int w, int h, Rgba top, Rgba bottom) {
    for (int row = 0; row < h; ++row) {
        // The first row gets exactly the top colour and the last exactly the bottom one; a single
        // row takes the top colour and avoids dividing by zero.
        const float t = h > 1 ? static_cast<float>(row) / static_cast<float>(h - 1) : 0.0f;
        Fill(x, y + row, w, 1, {Mix(top.r, bottom.r, t), Mix(top.g, bottom.g, t), Mix(top.b, bottom.b, t),
                                Mix(top.a, bottom.a, t)});
    }
}

void SkinCanvas::Border(int x, int y, int w, int h, Rgba colour) {
    Fill(x, y, w, 1, colour);
    Fill(x, y + h - 1, w, 1, colour);
    Fill(x, y, 1, h, colour);
    Fill(x + w - 1, y, 1, h, colour);
}

void SkinCanvas::Triangle(float x1, float y1, float x2, float y2, float x3, float y3, Rgba colour) {
    // The sign for the third corner tells the winding, so callers may give the corners in either
    // order. Pixel centres lying on an edge count as inside.
    const bool clockwise = Side(x1, y1, x2, y2, x3, y3) > 0.0f;
    for (int y = 0; y < m_area.h; ++y) {
        for (int x = 0; x < m_area.w; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const float a = Side(x1, y1, x2, y2, px, py);
            const float b = Side(x2, y2, x3, y3, px, py);
            const float c = Side(x3, y3, x1, y1, px, py);
            const bool inside = clockwise ? (a >= 0 && b >= 0 && c >= 0) : (a <= 0 && b <= 0 && c <= 0);
            if (inside) Put(x, y, colour);
        }
    }
}

void SkinCanvas::Line(float x1, float y1, float x2, float y2, float thickness, Rgba colour) {
    for (int y = 0; y < m_area.h; ++y) {
        for (int x = 0; x < m_area.w; ++x) {
            const float d = DistanceToSegment(x1, y1, x2, y2, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            if (d <= thickness / 2.0f) Put(x, y, colour);
        }
    }
}

void SkinCanvas::Disc(float cx, float cy, float radius, Rgba colour) {
    for (int y = 0; y < m_area.h; ++y) {
        for (int x = 0; x < m_area.w; ++x) {
            // A radius of 7.5 around (8, 8) paints columns 1 to 14 of a 16-pixel area: the centres
            // in column 0 are at least 7.52 away.
            if (std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy) <= radius) {
                Put(x, y, colour);
            }
        }
    }
}

void SkinCanvas::Ring(float cx, float cy, float radius, float thickness, Rgba colour) {
    for (int y = 0; y < m_area.h; ++y) {
        for (int x = 0; x < m_area.w; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            // The radius runs along the middle of the stroke: 3.5 with a thickness of 1.6 covers
            // distances from 2.7 to 4.3.
            if (std::fabs(d - radius) <= thickness / 2.0f) Put(x, y, colour);
        }
    }
}

}  // namespace guiskin
