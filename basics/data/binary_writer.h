#pragma once
// Little-endian fields of a data record, appended one after another in memory: the
// counterpart of CBinaryReader for what the game stores itself.
#include <cstddef>
#include <cstdint>
#include <vector>

class CBinaryWriter {
public:
    void WriteInt32(int32_t value);
    void WriteUInt32(uint32_t value);
    void WriteFloat(float value);
    void WriteByte(uint8_t value);
    void WriteBytes(const void* data, size_t size);
    // Three floats x, y, z of any vector type with those members.
    template <typename Vector>
    void WriteVector3(const Vector& v) {
        WriteFloat(v.x);
        WriteFloat(v.y);
        WriteFloat(v.z);
    }
    // The raw array of a name field, units UTF-16 units, whatever follows its terminator
    // included.
    void WriteFixedName(const char16_t* field, size_t units);
    template <size_t N>
    void WriteFixedName(const char16_t (&field)[N]) {
        WriteFixedName(field, N);
    }
    // A 32-bit count and the units of a text field up to its terminator, at most the field's
    // capacity.
    void WriteCountedName(const char16_t* field, size_t capacity);
    template <size_t N>
    void WriteCountedName(const char16_t (&field)[N]) {
        WriteCountedName(field, N);
    }

    const std::vector<uint8_t>& Data() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};
