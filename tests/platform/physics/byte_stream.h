#pragma once
// A read-only physics stream over fixture bytes that remembers whether a reader asked for
// more than was left, so that tests see a reader refuse a count before it reads.
#include <cstring>
#include <utility>
#include <vector>

#include "platform/physics/stream.h"

namespace physicstest {

class ByteStream final : public physics::Stream {
public:
    explicit ByteStream(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}

    uint8_t ReadByte() const override { return Read<uint8_t>(); }
    uint16_t ReadWord() const override { return Read<uint16_t>(); }
    uint32_t ReadDword() const override { return Read<uint32_t>(); }
    float ReadFloat() const override { return Read<float>(); }
    double ReadDouble() const override { return Read<double>(); }
    // A read past the end takes nothing and zeroes the destination.
    void ReadBuffer(void* destination, size_t size) const override {
        if (size > GetBytesLeft()) {
            m_askedPastTheEnd = true;
            std::memset(destination, 0, size);
            return;
        }
        std::memcpy(destination, m_bytes.data() + m_position, size);
        m_position += size;
    }
    size_t GetBytesLeft() const override { return m_bytes.size() - m_position; }

    Stream& StoreByte(uint8_t) override { return *this; }
    Stream& StoreWord(uint16_t) override { return *this; }
    Stream& StoreDword(uint32_t) override { return *this; }
    Stream& StoreFloat(float) override { return *this; }
    Stream& StoreDouble(double) override { return *this; }
    Stream& StoreBuffer(const void*, size_t) override { return *this; }

    size_t Position() const { return m_position; }
    bool AskedPastTheEnd() const { return m_askedPastTheEnd; }

private:
    template <typename T>
    T Read() const {
        T value{};
        ReadBuffer(&value, sizeof value);
        return value;
    }

    std::vector<uint8_t> m_bytes;
    mutable size_t m_position = 0;
    mutable bool m_askedPastTheEnd = false;
};

}  // namespace physicstest
