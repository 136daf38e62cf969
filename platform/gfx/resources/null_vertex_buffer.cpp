/*
 * Hands out pointers into a byte vector that is sized once at creation, allowing one lock at a
 * time.
 */
#include "platform/gfx/resources/null_vertex_buffer.h"

#include <algorithm>

namespace gfx {

NullVertexBuffer::NullVertexBuffer(const VertexBufferDesc& desc, ResourceLedger ledger)
    : m_desc(desc), m_bytes(desc.length), m_entry(std::move(ledger), desc.pool) {}

os::Result NullVertexBuffer::Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) {
    if (data == nullptr || m_locked || offset > m_desc.length) return os::D3DERR_INVALIDCALL;
    // Subtracting avoids the overflow that offset + size could have, and relies on the offset
    // check above. With length 100 and offset 90, a size of 20 exceeds the 10 left.
    if (size > m_desc.length - offset) return os::D3DERR_INVALIDCALL;
    // What a discarded buffer held is undefined; a fresh start shows it.
    if ((flags & kLockDiscard) != 0) std::fill(m_bytes.begin(), m_bytes.end(), uint8_t{0});
    *data = m_bytes.data() + offset;
    m_locked = true;
    return os::S_OK;
}

os::Result NullVertexBuffer::Unlock() {
    if (!m_locked) return os::D3DERR_INVALIDCALL;
    m_locked = false;
    return os::S_OK;
}

}  // namespace gfx
