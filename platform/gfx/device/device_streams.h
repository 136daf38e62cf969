#pragma once
// The vertex streams every device keeps alike: each stream holds a vertex buffer of memory
// with a reference, and a draw from stream 0 reads its bytes with the checks every device makes.
#include <array>
#include <cstdint>

#include "platform/gfx/device/device.h"
#include "platform/gfx/resources/null_resources.h"
#include "platform/gfx/resources/vertex_buffer.h"
#include "platform/os/result_code.h"

namespace gfx {

struct StreamSource {
    VertexBuffer* buffer = nullptr;
    uint32_t offset = 0;
    uint32_t stride = 0;
};

using StreamSources = std::array<StreamSource, kMaxStreams>;

// Vertex buffers of every device live in memory: each draw streams what it reads.
os::Result MakeVertexBuffer(const VertexBufferDesc& desc, ResourceLedger ledger, VertexBuffer** buffer);

// SetStreamSource: a null buffer empties the stream.
os::Result BindStreamSource(StreamSources& streams, uint32_t stream, VertexBuffer* buffer, uint32_t offset,
                            uint32_t stride);
void UnbindStreams(StreamSources& streams);

// The first vertex DrawPrimitive reads from the stream, or null when the stream is empty,
// locked or too short for the primitives.
const uint8_t* StreamVertices(const StreamSource& source, PrimitiveType type, uint32_t startVertex,
                              uint32_t primitiveCount);
// DrawPrimitiveUP: vertices, a stride and at least one primitive.
bool IsUserDrawValid(PrimitiveType type, uint32_t primitiveCount, const void* vertices, uint32_t stride);

}  // namespace gfx
