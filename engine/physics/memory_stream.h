#pragma once
// Byte streams in memory for cooking physics meshes: the cooker writes into a growing
// buffer, and the runtime reads the cooked bytes back from it.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/physics/stream.h"

// Takes stores only; every read gives 0.
class MemoryWriteBuffer final : public physics::Stream {
public:
    // Room added beyond what a store needs whenever the buffer grows.
    static constexpr size_t kGrowth = 4096;

    MemoryWriteBuffer() = default;
    MemoryWriteBuffer(const MemoryWriteBuffer&) = delete;
    MemoryWriteBuffer& operator=(const MemoryWriteBuffer&) = delete;

    uint8_t ReadByte() const override { return 0; }
    uint16_t ReadWord() const override { return 0; }
    uint32_t ReadDword() const override { return 0; }
    float ReadFloat() const override { return 0.0f; }
    double ReadDouble() const override { return 0.0; }
    void ReadBuffer(void*, size_t) const override {}
    size_t GetBytesLeft() const override { return 0; }

    Stream& StoreByte(uint8_t value) override { return StoreBuffer(&value, sizeof value); }
    Stream& StoreWord(uint16_t value) override { return StoreBuffer(&value, sizeof value); }
    Stream& StoreDword(uint32_t value) override { return StoreBuffer(&value, sizeof value); }
    Stream& StoreFloat(float value) override { return StoreBuffer(&value, sizeof value); }
    Stream& StoreDouble(double value) override { return StoreBuffer(&value, sizeof value); }
    // Appends the bytes; when they do not fit, the buffer moves to one of kGrowth bytes more
    // than needed.
    Stream& StoreBuffer(const void* source, size_t size) override;

    size_t GetSize() const { return m_currentSize; }
    size_t GetCapacity() const { return m_maxSize; }
    const uint8_t* GetData() const { return m_data.get(); }

private:
    size_t m_currentSize = 0;
    size_t m_maxSize = 0;
    std::unique_ptr<uint8_t[]> m_data;
};

// Reads a buffer it does not own, from the start on; stores do nothing. A read that would
// pass the end of the buffer takes nothing, gives 0 (or leaves the destination zeroed) and
// marks the stream overrun.
class MemoryReadBuffer final : public physics::Stream {
public:
    MemoryReadBuffer(const uint8_t* data, size_t size) : m_data(data), m_size(data != nullptr ? size : 0) {}

    uint8_t ReadByte() const override { return Read<uint8_t>(); }
    uint16_t ReadWord() const override { return Read<uint16_t>(); }
    uint32_t ReadDword() const override { return Read<uint32_t>(); }
    float ReadFloat() const override { return Read<float>(); }
    double ReadDouble() const override { return Read<double>(); }
    void ReadBuffer(void* destination, size_t size) const override;
    size_t GetBytesLeft() const override { return m_size - m_position; }

    Stream& StoreByte(uint8_t) override { return *this; }
    Stream& StoreWord(uint16_t) override { return *this; }
    Stream& StoreDword(uint32_t) override { return *this; }
    Stream& StoreFloat(float) override { return *this; }
    Stream& StoreDouble(double) override { return *this; }
    Stream& StoreBuffer(const void*, size_t) override { return *this; }

    size_t GetPosition() const { return m_position; }
    bool Overran() const { return m_overran; }

private:
    template <typename T>
    T Read() const {
        T value{};
        ReadBuffer(&value, sizeof value);
        return value;
    }

    const uint8_t* m_data;
    size_t m_size;
    // Reads are const in the stream interface, yet move the position on.
    mutable size_t m_position = 0;
    mutable bool m_overran = false;
};
