#pragma once
// A dynamic vertex buffer that collects line-list vertices through a frame: lines are
// appended behind those already in it and drawn in one call. Its buffer lives in the
// default pool, so it is let go when the device is lost and made again on reset.
#include <cstdint>

#include "platform/gfx/math/math_vector.h"

namespace gfx {
class Device;
class VertexBuffer;
}  // namespace gfx

// A pre-transformed vertex in screen pixels (reciprocal w 1) and a world vertex.
struct ScreenLineVertex {
    float x, y, z, rhw;
    uint32_t colour;
};
struct WorldLineVertex {
    float x, y, z;
    uint32_t colour;
};
static_assert(sizeof(ScreenLineVertex) == 20 && sizeof(WorldLineVertex) == 16);

constexpr uint16_t kLineBufferVertices = 8192;
// Lines one buffer accepts in a frame.
constexpr uint32_t kMaxBufferedLines = 4095;

class CLineBuffer {
public:
    CLineBuffer() = default;
    ~CLineBuffer() { Release(); }
    CLineBuffer(const CLineBuffer&) = delete;
    CLineBuffer& operator=(const CLineBuffer&) = delete;

    // Write-only, dynamic, default pool.
    bool Create(gfx::Device& device, uint16_t capacity, uint32_t vertexSize, uint32_t fvf);
    void OnLostDevice();
    // Makes a lost buffer again with the same parameters.
    bool OnResetDevice(gfx::Device& device);
    void Release();

    // lines x 2 vertices of the buffer's size, after the lines already there; dropped when
    // they would make more than kMaxBufferedLines or more than the buffer holds, or when
    // the buffer cannot be locked.
    bool AppendLines(const void* vertices, uint32_t lines);
    // As a line list, with lighting and texture off and the world set from the buffer's
    // rotation (about x, then y, then z) and position.
    void Draw(gfx::Device& device) const;
    void Clear() { m_lineCount = 0; }

    uint32_t GetLineCount() const { return m_lineCount; }
    bool IsLost() const { return m_lost; }
    gfx::VertexBuffer* GetVertexBuffer() const { return m_vertexBuffer; }

private:
    gfx::VertexBuffer* m_vertexBuffer = nullptr;
    gfx::Vec3 m_position{0.0f, 0.0f, 0.0f};
    gfx::Vec3 m_rotation{0.0f, 0.0f, 0.0f};
    uint32_t m_vertexSize = 0;
    uint32_t m_fvf = 0;
    uint16_t m_capacity = 0;
    bool m_lost = false;
    uint32_t m_lineCount = 0;
};
