/*
 * Holds polylines and draws them through one device line object, made in OnCreatedDevice and
 * released in OnDeletedDevice. OnRender leaves the queue as it is, so lines are drawn again on
 * each call until RemoveAllLines. The two DrawLine specialisations decide how points reach the
 * screen, and the rest is shared by both point types.
 */
#include "engine/graphics/line_manager.h"

#include "platform/gfx/device/device.h"
#include "platform/gfx/draw2d/line.h"

namespace {

gfx::Vec2 Scaled(const gfx::Vec2& point, float ratio) { return point * ratio; }
gfx::Vec3 Scaled(const gfx::Vec3& point, float ratio) { return point * ratio; }

}  // namespace

template <typename Point>
bool CLineManager<Point>::OnCreatedDevice(gfx::Device& device) {
    // Releases a line object from an earlier call, which the new pointer would otherwise leak.
    OnDeletedDevice();
    m_device = &device;
    if (os::Failed(gfx::CreateLine(&device, &m_line))) m_line = nullptr;
    return m_line != nullptr;
}

template <typename Point>
void CLineManager<Point>::OnResetDevice() {
    if (m_line) m_line->OnResetDevice();
}

template <typename Point>
void CLineManager<Point>::OnLostDevice() {
    if (m_line) m_line->OnLostDevice();
}

template <typename Point>
void CLineManager<Point>::OnDeletedDevice() {
    gfx::ReleaseAndClear(m_line);
    m_device = nullptr;
}

template <typename Point>
bool CLineManager<Point>::AddLine(int32_t* id, const Point* points, uint32_t count, uint32_t colour, float width,
                                  float scaleRatio, bool antialias) {
    if (points == nullptr || count == 0) return false;
    LineNode node;
    // Ids start at 0 and go on rising after RemoveAllLines; a refused call uses none up.
    node.id = m_nextId++;
    node.colour = colour;
    node.width = width;
    node.antialias = antialias;
    node.scaleRatio = scaleRatio;
    node.vertices.reserve(count);
    // The scale is applied once, here: (10, 20) at ratio 0.5 is stored as (5, 10). The ratio kept
    // in the node is not applied again when drawing.
    for (uint32_t i = 0; i < count; ++i) node.vertices.push_back(Scaled(points[i], scaleRatio));
    if (id) *id = node.id;
    m_lines.push_back(std::move(node));
    return true;
}

template <>
void CLineManager<gfx::Vec2>::DrawLine(const LineNode& line) {
    m_line->Draw(line.vertices.data(), static_cast<uint32_t>(line.vertices.size()), line.colour);
}

// Reads the matrices from the device at draw time, so the camera's view and projection must be set
// before OnRender. No world matrix takes part, so the points are world positions.
template <>
void CLineManager<gfx::Vec3>::DrawLine(const LineNode& line) {
    gfx::Matrix view, projection;
    m_device->GetTransform(gfx::TransformState::View, &view);
    m_device->GetTransform(gfx::TransformState::Projection, &projection);
    m_line->DrawTransform(line.vertices.data(), static_cast<uint32_t>(line.vertices.size()),
                          gfx::MatrixMultiply(view, projection), line.colour);
}

template <typename Point>
void CLineManager<Point>::OnRender() {
    if (m_line == nullptr || m_lines.empty()) return;
    const LineNode* previous = nullptr;
    for (const LineNode& line : m_lines) {
        // The first line sets both values, since nothing is assumed about an earlier render.
        // Widths 1, 1, 3 cost two SetWidth calls.
        if (previous == nullptr || previous->width != line.width) m_line->SetWidth(line.width);
        if (previous == nullptr || previous->antialias != line.antialias) m_line->SetAntialias(line.antialias);
        m_line->Begin();
        DrawLine(line);
        m_line->End();
        previous = &line;
    }
}

// The member bodies are in this source, so these instantiations supply them to other sources. They
// must follow the DrawLine specialisations, and a further point type would need its own DrawLine.
template class CLineManager<gfx::Vec2>;
template class CLineManager<gfx::Vec3>;
