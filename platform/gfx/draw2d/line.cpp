/*
 * Widens the segments of a polyline into triangles already in screen space and sends them to the
 * device in one draw. Draw takes pixel points as they are, DrawTransform projects its points
 * first, and both pass ScreenPoints to DrawSegments, where an rhw of 0 marks a point that cannot
 * be shown. m_begun tells who handles the device state: Begin and End around several draws, or
 * DrawSegments around its own.
 */
#include "platform/gfx/draw2d/line.h"

#include <vector>

#include "platform/gfx/device/device.h"
#include "platform/gfx/math/math_vector_transform.h"

namespace gfx {

namespace {

// Positions with an rhw are already transformed, so the device's matrices do not apply to them.
constexpr uint32_t kLineFvf = kFvfXyzRhw | kFvfDiffuse;

struct LineVertex {
    float x, y, z, rhw;
    uint32_t colour;
};
// The size is passed as the stride and must match the format: 16 bytes of position and 4 of
// colour.
static_assert(sizeof(LineVertex) == 20);

// The size of render target 0, which transformed points are placed on.
bool TargetSize(Device& device, float* width, float* height) {
    Surface* target = nullptr;
    if (os::Failed(device.GetRenderTarget(0, &target))) return false;
    const SurfaceDesc desc = target->GetDesc();
    // GetRenderTarget hands out a reference, which is given back here once the description is
    // taken.
    target->Release();
    *width = static_cast<float>(desc.width);
    *height = static_cast<float>(desc.height);
    return true;
}

}  // namespace

void Line::PrepareDevice() {
    m_device.SetFVF(kLineFvf);
    m_device.SetTexture(0, nullptr);
    // The setting is read here, so a SetAntialias between Begin and End takes hold only after that
    // End.
    m_device.SetRenderState(RenderState::AntialiasedLineEnable, m_antialias ? 1u : 0u);
}

os::Result Line::Begin() {
    if (m_begun) return os::D3DERR_INVALIDCALL;
    m_begun = true;
    PrepareDevice();
    return os::S_OK;
}

os::Result Line::End() {
    if (!m_begun) return os::D3DERR_INVALIDCALL;
    m_begun = false;
    m_device.SetRenderState(RenderState::AntialiasedLineEnable, 0);
    return os::S_OK;
}

// Two triangles per segment, the segment's ends pushed out by half the width on each side.
os::Result Line::DrawSegments(const ScreenPoint* points, uint32_t count, uint32_t colour) {
    std::vector<LineVertex> vertices;
    const float half = m_width * 0.5f;
    for (uint32_t i = 0; i + 1 < count; ++i) {
        const ScreenPoint& a = points[i];
        const ScreenPoint& b = points[i + 1];
        // Just the segments that touch a hidden point are skipped; the rest of the polyline is
        // still drawn.
        if (a.rhw <= 0.0f || b.rhw <= 0.0f) continue;
        const Vec2 along = Vec2Normalize(Vec2{b.x - a.x, b.y - a.y});
        // The direction turned by a right angle: a horizontal segment at y 10 with width 4 has
        // along (1, 0) and side (0, 2), so its quad covers y 8 to 12.
        const Vec2 side{-along.y * half, along.x * half};
        const LineVertex a0{a.x + side.x, a.y + side.y, a.z, a.rhw, colour};
        const LineVertex a1{a.x - side.x, a.y - side.y, a.z, a.rhw, colour};
        const LineVertex b0{b.x + side.x, b.y + side.y, b.z, b.rhw, colour};
        const LineVertex b1{b.x - side.x, b.y - side.y, b.z, b.rhw, colour};
        // The two triangles share the diagonal from a1 to b0 and are wound the same way.
        vertices.insert(vertices.end(), {a0, b0, a1, a1, b0, b1});
    }
    if (vertices.empty()) return os::S_OK;
    if (!m_begun) PrepareDevice();
    // The segments' quads are wound anticlockwise on screen, which culling would leave out.
    uint32_t cullMode = kCullCounterClockwise;
    m_device.GetRenderState(RenderState::CullMode, &cullMode);
    m_device.SetRenderState(RenderState::CullMode, kCullNone);
    const auto triangles = static_cast<uint32_t>(vertices.size() / 3);
    const os::Result result = m_device.DrawPrimitiveUP(PrimitiveType::TriangleList, triangles, vertices.data(),
                                                       sizeof(LineVertex));
    // Culling is put back even when the draw failed, and inside Begin and End too.
    m_device.SetRenderState(RenderState::CullMode, cullMode);
    if (!m_begun) m_device.SetRenderState(RenderState::AntialiasedLineEnable, 0);
    return result;
}

os::Result Line::Draw(const Vec2* points, uint32_t count, uint32_t colour) {
    if (points == nullptr && count > 0) return os::D3DERR_INVALIDCALL;
    std::vector<ScreenPoint> screen(count);
    // Depth 0 is the near end of the range, and an rhw of 1 means no perspective.
    for (uint32_t i = 0; i < count; ++i) screen[i] = ScreenPoint{points[i].x, points[i].y, 0.0f, 1.0f};
    return DrawSegments(screen.data(), count, colour);
}

os::Result Line::DrawTransform(const Vec3* points, uint32_t count, const Matrix& transform, uint32_t colour) {
    if (points == nullptr && count > 0) return os::D3DERR_INVALIDCALL;
    float width = 0.0f, height = 0.0f;
    if (!TargetSize(m_device, &width, &height)) return os::D3DERR_INVALIDCALL;
    std::vector<ScreenPoint> screen(count);
    for (uint32_t i = 0; i < count; ++i) {
        const Vec4 clip = Vec3Transform(points[i], transform);
        // Tested before the division, which would blow up near 0 and mirror points behind the eye.
        if (clip.w <= 1e-6f) {
            screen[i] = ScreenPoint{0.0f, 0.0f, 0.0f, 0.0f};
            continue;
        }
        const float rhw = 1.0f / clip.w;
        // Maps -1..1 to pixels with y turned downwards: on an 800 x 600 target, clip (1, 1, 0, 2)
        // has an rhw of 0.5 and lands at x 600, y 150.
        screen[i] = ScreenPoint{(clip.x * rhw + 1.0f) * 0.5f * width, (1.0f - clip.y * rhw) * 0.5f * height,
                                clip.z * rhw, rhw};
    }
    return DrawSegments(screen.data(), count, colour);
}

os::Result CreateLine(Device* device, Line** line) {
    if (device == nullptr || line == nullptr) return os::D3DERR_INVALIDCALL;
    *line = new Line(*device);
    return os::S_OK;
}

}  // namespace gfx
