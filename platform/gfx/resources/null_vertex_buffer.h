#pragma once
// The null device's vertex buffers: their bytes are kept in memory, so a draw can read them
// and a test can look at what was written.
#include <cstdint>
#include <vector>

#include "platform/gfx/resources/null_resources.h"
#include "platform/gfx/resources/vertex_buffer.h"

namespace gfx {

class NullVertexBuffer final : public WithRefCount<VertexBuffer> {
public:
    // The arguments were checked by the device.
    NullVertexBuffer(const VertexBufferDesc& desc, ResourceLedger ledger);

    VertexBufferDesc GetDesc() const override { return m_desc; }
    os::Result Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) override;
    os::Result Unlock() override;

    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    bool IsLocked() const { return m_locked; }

private:
    ~NullVertexBuffer() override = default;

    VertexBufferDesc m_desc;
    std::vector<uint8_t> m_bytes;
    bool m_locked = false;
    LedgerEntry m_entry;
};

}  // namespace gfx
