#pragma once
// Polylines of a given width drawn with a device: each segment a quad of screen-space
// triangles in the segment's colour. Draws only inside a scene, as every device draw.
#include <cstdint>

#include "platform/gfx/math/math_matrix.h"
#include "platform/gfx/math/math_vector.h"
#include "platform/gfx/resources/ref_counted.h"
#include "platform/os/result_code.h"

namespace gfx {

class Device;

class Line final : public WithRefCount<RefCounted> {
public:
    // Pixels across; 1 at first.
    void SetWidth(float width) { m_width = width; }
    float GetWidth() const { return m_width; }
    // Asks the device for antialiased lines while drawing; off at first.
    void SetAntialias(bool antialias) { m_antialias = antialias; }
    bool GetAntialias() const { return m_antialias; }

    // Draws between Begin and End share the device state set up once; a draw outside them
    // sets it up for itself. D3DERR_INVALIDCALL for a Begin inside a Begin or an End without one.
    os::Result Begin();
    os::Result End();
    // count points in screen pixels, joined in order.
    os::Result Draw(const Vec2* points, uint32_t count, uint32_t colour);
    // count points taken through transform to clip space and placed on render target 0;
    // segments with an end behind the eye are left out.
    os::Result DrawTransform(const Vec3* points, uint32_t count, const Matrix& transform, uint32_t colour);

    os::Result OnLostDevice() { return os::S_OK; }
    os::Result OnResetDevice() { return os::S_OK; }

private:
    friend os::Result CreateLine(Device* device, Line** line);
    explicit Line(Device& device) : m_device(device) {}
    ~Line() override = default;

    struct ScreenPoint {
        float x, y, z, rhw;
    };
    void PrepareDevice();
    os::Result DrawSegments(const ScreenPoint* points, uint32_t count, uint32_t colour);

    Device& m_device;
    float m_width = 1.0f;
    bool m_antialias = false;
    bool m_begun = false;
};

// The line keeps the device by reference and must be released before it goes.
os::Result CreateLine(Device* device, Line** line);

}  // namespace gfx
