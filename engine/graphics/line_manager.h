#pragma once
// Polylines queued for a frame and drawn through one device line: in screen pixels (2D) or
// in the scene through the current view and projection (3D). Each keeps its colour, width,
// antialiasing and the scale its points were multiplied by.
#include <cstdint>
#include <vector>

#include "platform/gfx/math/math_vector.h"

namespace gfx {
class Device;
class Line;
}  // namespace gfx

template <typename Point>
class CLineManager {
public:
    struct LineNode {
        int32_t id = 0;
        uint32_t colour = 0;
        float width = 1.0f;
        bool antialias = false;
        float scaleRatio = 1.0f;
        std::vector<Point> vertices;
    };

    CLineManager() = default;
    ~CLineManager() { OnDeletedDevice(); }
    CLineManager(const CLineManager&) = delete;
    CLineManager& operator=(const CLineManager&) = delete;

    bool OnCreatedDevice(gfx::Device& device);
    void OnResetDevice();
    void OnLostDevice();
    void OnDeletedDevice();

    // Copies the points, each multiplied by the scale ratio; the new line's id goes to id
    // when it is not null. False for no points.
    bool AddLine(int32_t* id, const Point* points, uint32_t count, uint32_t colour, float width, float scaleRatio,
                 bool antialias);
    void RemoveAllLines() { m_lines.clear(); }
    // Draws every line in order, changing width and antialiasing only between lines that differ.
    void OnRender();

    const std::vector<LineNode>& GetLines() const { return m_lines; }

private:
    void DrawLine(const LineNode& line);

    std::vector<LineNode> m_lines;
    int32_t m_nextId = 0;
    gfx::Device* m_device = nullptr;
    gfx::Line* m_line = nullptr;
};

using CLineManager2D = CLineManager<gfx::Vec2>;
using CLineManager3D = CLineManager<gfx::Vec3>;
