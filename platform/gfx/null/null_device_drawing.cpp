/*
 * Holds the bindings a draw depends on and records draws in place of rendering them. The setters
 * store textures, streams and one vertex format; DrawPrimitive takes its vertices from stream 0
 * and DrawPrimitiveUP from the caller's memory, and both end in RecordDraw, which checks them
 * against the format and appends to the log.
 */
#include "platform/gfx/effect/effect.h"
#include "platform/gfx/null/null_device.h"
#include "platform/gfx/null/null_sprite.h"

namespace gfx {

// Shared by the destructor and Reset.
void NullDevice::UnbindAll() {
    for (Texture*& texture : m_textures) ReleaseAndClear(texture);
    UnbindStreams(m_streams);
    m_fvf = 0;
    m_declaration.clear();
}

os::Result NullDevice::SetTexture(uint32_t stage, Texture* texture) {
    if (stage >= kMaxTextureStages) return os::D3DERR_INVALIDCALL;
    Hold(m_textures[stage], texture);
    return os::S_OK;
}

os::Result NullDevice::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool,
                                          VertexBuffer** buffer) {
    return MakeVertexBuffer(VertexBufferDesc{length, usage, fvf, pool}, m_ledger, buffer);
}

os::Result NullDevice::SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offset, uint32_t stride) {
    return BindStreamSource(m_streams, stream, buffer, offset, stride);
}

os::Result NullDevice::SetFVF(uint32_t fvf) {
    // Zero is accepted and leaves neither an FVF nor a declaration set; any other value must
    // describe a vertex with a size.
    if (fvf != 0 && FvfVertexSize(fvf) == 0) return os::D3DERR_INVALIDCALL;
    m_fvf = fvf;
    m_declaration.clear();
    return os::S_OK;
}

os::Result NullDevice::SetVertexDeclaration(std::span<const VertexElement> declaration) {
    if (!IsValidDeclaration(declaration)) return os::D3DERR_INVALIDCALL;
    m_declaration.assign(declaration.begin(), declaration.end());
    // Each format setter clears the other's value, which lets RecordDraw choose by testing m_fvf
    // alone. A refused declaration leaves the old format in place.
    m_fvf = 0;
    return os::S_OK;
}

os::Result NullDevice::DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) {
    const uint8_t* vertices = StreamVertices(m_streams[0], type, startVertex, primitiveCount);
    if (vertices == nullptr) return os::D3DERR_INVALIDCALL;
    return RecordDraw(type, primitiveCount, vertices, m_streams[0].stride);
}

os::Result NullDevice::DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertices,
                                       uint32_t stride) {
    if (!IsUserDrawValid(type, primitiveCount, vertices, stride)) return os::D3DERR_INVALIDCALL;
    const os::Result result = RecordDraw(type, primitiveCount, static_cast<const uint8_t*>(vertices), stride);
    // As in Direct3D 9, a successful draw from user memory unbinds stream 0, so a later
    // DrawPrimitive needs SetStreamSource again. A failed one keeps the binding.
    if (os::Succeeded(result)) SetStreamSource(0, nullptr, 0, 0);
    return result;
}

os::Result NullDevice::RecordDraw(PrimitiveType type, uint32_t primitiveCount, const uint8_t* vertices,
                                  uint32_t stride) {
    const uint32_t size = m_fvf != 0 ? FvfVertexSize(m_fvf) : DeclarationVertexSize(m_declaration);
    // The stride may exceed the vertex size but not fall below it: 20-byte vertices pass with
    // stride 32 and fail with 16.
    if (!m_inScene || size == 0 || stride < size) return os::D3DERR_INVALIDCALL;
    DrawCall call{type, primitiveCount, m_fvf, stride, {}, m_declaration, m_effect, -1};
    if (m_effect) call.pass = m_effect->GetActivePass();
    call.stageZeroColourOperation = State().TextureStageStateValue(0, TextureStageState::ColourOperation);
    // The bytes are copied, so the log stays valid when the caller reuses its memory or the buffer
    // changes.
    call.vertices.assign(vertices, vertices + DrawnBytes(type, primitiveCount, stride));
    m_drawLog.push_back(std::move(call));
    // These totals run on across scenes, while BeginScene empties the log.
    ++m_counters.draws;
    m_counters.primitives += primitiveCount;
    return os::S_OK;
}

// The sprite keeps a reference to this device and must not be used after the device is gone.
os::Result NullDevice::CreateSprite(Sprite** sprite) {
    if (sprite == nullptr) return os::D3DERR_INVALIDCALL;
    *sprite = new NullSprite(*this);
    return os::S_OK;
}

}  // namespace gfx
