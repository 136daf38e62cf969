/*
 * Copies bytes into a growing block and back out, each read checked against what is left.
 */
#include "engine/physics/memory_stream.h"

#include <cstring>

physics::Stream& MemoryWriteBuffer::StoreBuffer(const void* source, size_t size) {
    if (size == 0 || source == nullptr) return *this;
    // A 4-byte store into an empty buffer makes it 4 + 4096 = 4100 bytes.
    if (m_currentSize + size > m_maxSize) {
        const size_t capacity = m_currentSize + size + kGrowth;
        auto grown = std::make_unique<uint8_t[]>(capacity);
        if (m_currentSize != 0) std::memcpy(grown.get(), m_data.get(), m_currentSize);
        m_data = std::move(grown);
        m_maxSize = capacity;
    }
    std::memcpy(m_data.get() + m_currentSize, source, size);
    m_currentSize += size;
    return *this;
}

void MemoryReadBuffer::ReadBuffer(void* destination, size_t size) const {
    if (destination == nullptr || size == 0) return;
    // The position never passes m_size, so this subtraction cannot wrap, however large size is.
    if (size > m_size - m_position) {
        std::memset(destination, 0, size);
        m_overran = true;
        return;
    }
    std::memcpy(destination, m_data + m_position, size);
    m_position += size;
}
