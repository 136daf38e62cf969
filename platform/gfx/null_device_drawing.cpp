/*
 * Holds the drawing state of the device and records draws instead of rendering them. Textures and
 * vertex buffers are bound with a counted reference, while render and sampler states are stored
 * only once set and otherwise read as their defaults. Both draw calls check their own vertex
 * source and then meet in RecordDraw, which checks the scene and the vertex format and copies the
 * vertices into the log. A draw therefore needs SetFVF and an open scene first, and DrawPrimitive
 * also needs a buffer on stream 0.
 */
#include "platform/gfx/null_device.h"
#include "platform/gfx/null_sprite.h"
#include "platform/gfx/null_vertex_buffer.h"

namespace gfx {

namespace {

// Makes slot hold object: the new one gains a reference before the old one loses its own.
template <typename T>
void Hold(T*& slot, T* object) {
    // The order matters when the slot already holds this object: releasing first could drop its
    // last reference and destroy it before it is bound again.
    if (object) object->AddRef();
    if (slot) slot->Release();
    slot = object;
}

bool IsKnownRenderState(RenderState state) {
    switch (state) {
        case RenderState::ZEnable:
        case RenderState::ZWriteEnable:
        case RenderState::CullMode:
        case RenderState::DitherEnable:
        case RenderState::AlphaBlendEnable:
        case RenderState::Lighting:
        case RenderState::NormalizeNormals:
        case RenderState::AntialiasedLineEnable: return true;
    }
    return false;
}

bool IsKnownSamplerState(SamplerState state) {
    switch (state) {
        case SamplerState::MagFilter:
        case SamplerState::MinFilter:
        case SamplerState::MipFilter: return true;
    }
    return false;
}

}  // namespace

void NullDevice::UnbindAll() {
    // Walks the slots by reference, so that the members themselves are cleared and not copies of
    // the pointers.
    for (Texture*& texture : m_textures) ReleaseAndClear(texture);
    for (StreamSource& stream : m_streams) {
        // The buffer must be released before the slot is overwritten, or its reference would be
        // lost.
        ReleaseAndClear(stream.buffer);
        stream = StreamSource{};
    }
    m_fvf = 0;
}

os::Result NullDevice::SetRenderState(RenderState state, uint32_t value) {
    if (!IsKnownRenderState(state)) return os::D3DERR_INVALIDCALL;
    m_renderStates[state] = value;
    return os::S_OK;
}

os::Result NullDevice::GetRenderState(RenderState state, uint32_t* value) const {
    if (!IsKnownRenderState(state) || value == nullptr) return os::D3DERR_INVALIDCALL;
    // Looks the state up without inserting it, so reading a state never marks it as set.
    const auto found = m_renderStates.find(state);
    *value = found == m_renderStates.end() ? DefaultRenderStateValue(state) : found->second;
    return os::S_OK;
}

os::Result NullDevice::SetTexture(uint32_t stage, Texture* texture) {
    if (stage >= kMaxTextureStages) return os::D3DERR_INVALIDCALL;
    Hold(m_textures[stage], texture);
    return os::S_OK;
}

os::Result NullDevice::SetSamplerState(uint32_t sampler, SamplerState state, uint32_t value) {
    if (sampler >= kMaxTextureStages || !IsKnownSamplerState(state)) return os::D3DERR_INVALIDCALL;
    // The key joins sampler and state, so the same filter setting is kept apart for each sampler.
    m_samplerStates[{sampler, state}] = value;
    return os::S_OK;
}

os::Result NullDevice::GetSamplerState(uint32_t sampler, SamplerState state, uint32_t* value) const {
    if (sampler >= kMaxTextureStages || !IsKnownSamplerState(state) || value == nullptr) {
        return os::D3DERR_INVALIDCALL;
    }
    const auto found = m_samplerStates.find({sampler, state});
    *value = found == m_samplerStates.end() ? DefaultSamplerStateValue(state) : found->second;
    return os::S_OK;
}

os::Result NullDevice::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool,
                                          VertexBuffer** buffer) {
    constexpr uint32_t knownUsage = kUsageWriteOnly | kUsageDynamic;
    if (buffer == nullptr || length == 0 || (usage & ~knownUsage) != 0) return os::D3DERR_INVALIDCALL;
    // Format 0 means no fixed vertex layout and skips the size check. Otherwise the buffer must
    // hold at least one whole vertex: a 24-byte layout needs a length of 24 or more.
    if (fvf != 0 && (FvfVertexSize(fvf) == 0 || length < FvfVertexSize(fvf))) return os::D3DERR_INVALIDCALL;
    if (pool != Pool::Default && pool != Pool::Managed && pool != Pool::SystemMem) return os::D3DERR_INVALIDCALL;
    // A dynamic resource cannot live in the managed pool, as in Direct3D 9.
    if ((usage & kUsageDynamic) != 0 && pool == Pool::Managed) return os::D3DERR_INVALIDCALL;
    *buffer = new NullVertexBuffer(VertexBufferDesc{length, usage, fvf, pool}, m_ledger);
    return os::S_OK;
}

os::Result NullDevice::SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offset, uint32_t stride) {
    if (stream >= kMaxStreams) return os::D3DERR_INVALIDCALL;
    // DrawPrimitive reads the bytes through NullVertexBuffer, so a buffer of another kind is
    // refused when it is bound.
    if (buffer && dynamic_cast<NullVertexBuffer*>(buffer) == nullptr) return os::D3DERR_INVALIDCALL;
    StreamSource& source = m_streams[stream];
    Hold(source.buffer, buffer);
    // Unbinding also zeroes offset and stride, so no stale layout stays behind on an empty stream.
    source.offset = buffer ? offset : 0;
    source.stride = buffer ? stride : 0;
    return os::S_OK;
}

os::Result NullDevice::SetFVF(uint32_t fvf) {
    if (fvf != 0 && FvfVertexSize(fvf) == 0) return os::D3DERR_INVALIDCALL;
    m_fvf = fvf;
    return os::S_OK;
}

os::Result NullDevice::DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) {
    const StreamSource& source = m_streams[0];
    auto* buffer = dynamic_cast<NullVertexBuffer*>(source.buffer);
    // The cast also gives null for an empty stream, so one test covers both a missing and a
    // foreign buffer.
    if (buffer == nullptr || buffer->IsLocked() || source.stride == 0) return os::D3DERR_INVALIDCALL;
    const uint64_t vertices = PrimitiveVertexCount(type, primitiveCount);
    // Widened before multiplying, since 32 bits would wrap: vertex 300,000,000 at stride 16 starts
    // at byte 4,800,000,000.
    const uint64_t begin = source.offset + static_cast<uint64_t>(startVertex) * source.stride;
    const uint64_t end = begin + vertices * source.stride;
    // The end is exclusive, so a draw may reach the last byte. With offset 0, stride 16, start
    // vertex 2 and two listed triangles, the six vertices span bytes 32 to 128, and a 128-byte
    // buffer just suffices.
    if (vertices == 0 || end > buffer->Bytes().size()) return os::D3DERR_INVALIDCALL;
    return RecordDraw(type, primitiveCount, buffer->Bytes().data() + begin, source.stride);
}

os::Result NullDevice::DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertices,
                                       uint32_t stride) {
    if (vertices == nullptr || stride == 0 || PrimitiveVertexCount(type, primitiveCount) == 0) {
        return os::D3DERR_INVALIDCALL;
    }
    const os::Result result = RecordDraw(type, primitiveCount, static_cast<const uint8_t*>(vertices), stride);
    // As in Direct3D 9, a draw from user memory leaves stream 0 unbound, so the caller must set it
    // again before DrawPrimitive. A failed draw keeps the binding.
    if (os::Succeeded(result)) SetStreamSource(0, nullptr, 0, 0);
    return result;
}

os::Result NullDevice::RecordDraw(PrimitiveType type, uint32_t primitiveCount, const uint8_t* vertices,
                                  uint32_t stride) {
    // The stride may exceed the size of the vertex format; the extra bytes are copied along, and
    // the logged stride tells a reader how to step over them.
    if (!m_inScene || m_fvf == 0 || stride < FvfVertexSize(m_fvf)) return os::D3DERR_INVALIDCALL;
    DrawCall call{type, primitiveCount, m_fvf, stride, {}};
    // Copies the vertices, so the log stays true when the buffer or the caller's memory is later
    // reused.
    call.vertices.assign(vertices, vertices + static_cast<size_t>(PrimitiveVertexCount(type, primitiveCount)) * stride);
    m_drawLog.push_back(std::move(call));
    ++m_counters.draws;
    m_counters.primitives += primitiveCount;
    return os::S_OK;
}

os::Result NullDevice::CreateSprite(Sprite** sprite) {
    if (sprite == nullptr) return os::D3DERR_INVALIDCALL;
    *sprite = new NullSprite(*this);
    return os::S_OK;
}

}  // namespace gfx
