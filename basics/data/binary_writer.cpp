/*
 * Appends values to a growing byte vector, low byte first by shifting, so the result does not
 * depend on the machine's byte order.
 */
#include "basics/data/binary_writer.h"

#include <bit>

void CBinaryWriter::WriteUInt32(uint32_t value) {
    // 0x01020304 is appended as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8) m_bytes.push_back(static_cast<uint8_t>(value >> shift));
}

void CBinaryWriter::WriteInt32(int32_t value) { WriteUInt32(static_cast<uint32_t>(value)); }

void CBinaryWriter::WriteFloat(float value) { WriteUInt32(std::bit_cast<uint32_t>(value)); }

void CBinaryWriter::WriteByte(uint8_t value) { m_bytes.push_back(value); }

void CBinaryWriter::WriteBytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    // data must not point into m_bytes, which may move as it grows.
    m_bytes.insert(m_bytes.end(), bytes, bytes + size);
}

// No terminator is stored: "abc" gives a count of 3 and 6 bytes, 10 in all.
void CBinaryWriter::WriteCountedName(const char16_t* field, size_t capacity) {
    size_t length = 0;
    while (length < capacity && field[length]) ++length;
    WriteInt32(static_cast<int32_t>(length));
    WriteFixedName(field, length);
}

void CBinaryWriter::WriteFixedName(const char16_t* field, size_t units) {
    for (size_t i = 0; i < units; ++i) {
        m_bytes.push_back(static_cast<uint8_t>(field[i]));
        m_bytes.push_back(static_cast<uint8_t>(field[i] >> 8));
    }
}
