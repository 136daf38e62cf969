/*
 * Makes vertex buffers, binds them to stream slots and turns a bound slot into a pointer a draw
 * can read from. Binding admits only NullVertexBuffer objects, whose bytes StreamVertices then
 * reads directly. Range checks wait until the draw, when the start vertex and primitive count are
 * known.
 */
#include "platform/gfx/device/device_streams.h"

#include <utility>

#include "platform/gfx/device/device_rules.h"
#include "platform/gfx/resources/null_vertex_buffer.h"

namespace gfx {

os::Result MakeVertexBuffer(const VertexBufferDesc& desc, ResourceLedger ledger, VertexBuffer** buffer) {
    if (buffer == nullptr || !IsVertexBufferRequestValid(desc.length, desc.usage, desc.fvf, desc.pool)) {
        return os::D3DERR_INVALIDCALL;
    }
    *buffer = new NullVertexBuffer(desc, std::move(ledger));
    return os::S_OK;
}

os::Result BindStreamSource(StreamSources& streams, uint32_t stream, VertexBuffer* buffer, uint32_t offset,
                            uint32_t stride) {
    // Both refusals come before the slot is touched, so a failed call keeps the earlier binding.
    if (stream >= streams.size()) return os::D3DERR_INVALIDCALL;
    if (buffer && dynamic_cast<NullVertexBuffer*>(buffer) == nullptr) return os::D3DERR_INVALIDCALL;
    StreamSource& source = streams[stream];
    Hold(source.buffer, buffer);
    source.offset = buffer ? offset : 0;
    source.stride = buffer ? stride : 0;
    return os::S_OK;
}

void UnbindStreams(StreamSources& streams) {
    for (StreamSource& stream : streams) {
        // The reference must go first: the assignment below overwrites the pointer.
        ReleaseAndClear(stream.buffer);
        stream = StreamSource{};
    }
}

const uint8_t* StreamVertices(const StreamSource& source, PrimitiveType type, uint32_t startVertex,
                              uint32_t primitiveCount) {
    // The cast gives null for an empty stream too, so one test covers both.
    auto* buffer = dynamic_cast<NullVertexBuffer*>(source.buffer);
    if (buffer == nullptr || buffer->IsLocked() || source.stride == 0) return nullptr;
    const uint64_t bytes = DrawnBytes(type, primitiveCount, source.stride);
    // Widening before the multiplication keeps large start vertices from wrapping at 32 bits. With
    // offset 16, stride 32 and start vertex 3, begin is 112; if the draw takes 192 bytes, the
    // buffer must hold at least 304.
    const uint64_t begin = source.offset + static_cast<uint64_t>(startVertex) * source.stride;
    if (bytes == 0 || begin + bytes > buffer->Bytes().size()) return nullptr;
    return buffer->Bytes().data() + begin;
}

bool IsUserDrawValid(PrimitiveType type, uint32_t primitiveCount, const void* vertices, uint32_t stride) {
    return vertices != nullptr && stride != 0 && PrimitiveVertexCount(type, primitiveCount) != 0;
}

}  // namespace gfx
