#pragma once
// A picture of RGBA pixels that the skin's pieces are painted on, with the few strokes they
// need: fills, gradients, borders, triangles and thick lines.
#include <cstdint>
#include <vector>

namespace guiskin {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

// A rectangle of the canvas; painting is clipped to it.
struct Area {
    int x = 0, y = 0, w = 0, h = 0;
};

class SkinCanvas {
public:
    SkinCanvas(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Row by row, four bytes a pixel.
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }

    // Painting goes into this area, in its own coordinates.
    void SetArea(const Area& area) { m_area = area; }

    void Put(int x, int y, Rgba colour);
    void Fill(int x, int y, int w, int h, Rgba colour);
    // Top to bottom.
    void Gradient(int x, int y, int w, int h, Rgba top, Rgba bottom);
    // A frame one pixel wide inside the rectangle.
    void Border(int x, int y, int w, int h, Rgba colour);
    // Filled, by its three corners.
    void Triangle(float x1, float y1, float x2, float y2, float x3, float y3, Rgba colour);
    // A line of the given thickness between two points.
    void Line(float x1, float y1, float x2, float y2, float thickness, Rgba colour);
    // A filled disc, or a ring of the given thickness.
    void Disc(float cx, float cy, float radius, Rgba colour);
    void Ring(float cx, float cy, float radius, float thickness, Rgba colour);

private:
    int m_width;
    int m_height;
    Area m_area;
    std::vector<uint8_t> m_pixels;
};

}  // namespace guiskin
