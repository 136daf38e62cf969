#pragma once
// Vertex buffers: vertices in a flexible vertex format, filled through locks and drawn as
// primitives of a stream.
#include <cstdint>

#include "platform/gfx/resources/ref_counted.h"
#include "platform/gfx/resources/resource_usage.h"
#include "platform/os/result_code.h"

namespace gfx {

// Flexible vertex format bits: a position (x, y, z), or a position already in screen
// pixels with its reciprocal w; a normal; a packed ARGB colour; texture coordinates.
constexpr uint32_t kFvfXyz = 0x002;
constexpr uint32_t kFvfXyzRhw = 0x004;
// x, y, z and w for a vertex shader that takes four-component positions.
constexpr uint32_t kFvfXyzw = 0x4002;
constexpr uint32_t kFvfNormal = 0x010;
constexpr uint32_t kFvfDiffuse = 0x040;
// Sets of two-component texture coordinates, after the colour.
constexpr uint32_t kFvfTex1 = 0x100;
constexpr uint32_t kFvfTex2 = 0x200;

// Bytes of one vertex of the format; 0 for a format without a position or with bits this
// layer does not know.
uint32_t FvfVertexSize(uint32_t fvf);

enum class PrimitiveType : uint32_t {
    PointList = 1,
    LineList = 2,
    LineStrip = 3,
    TriangleList = 4,
    TriangleStrip = 5,
    TriangleFan = 6,
};

// The vertices that count primitives of the type take.
uint32_t PrimitiveVertexCount(PrimitiveType type, uint32_t count);

struct VertexBufferDesc {
    uint32_t length = 0;  // bytes
    uint32_t usage = 0;
    uint32_t fvf = 0;
    Pool pool = Pool::Default;
};

class VertexBuffer : public RefCounted {
public:
    virtual VertexBufferDesc GetDesc() const = 0;
    // size bytes from offset; a size of 0 locks from offset to the end. D3DERR_INVALIDCALL
    // when the range lies outside the buffer or the buffer is locked already. Without
    // kLockDiscard the bytes are those of the last unlock.
    virtual os::Result Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) = 0;
    virtual os::Result Unlock() = 0;
};

}  // namespace gfx
