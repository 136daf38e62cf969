#pragma once
// The runtime's byte stream: cooking writes a mesh into one, and the runtime reads the mesh
// back from one. Values are stored as their bytes in memory (little-endian); every store
// returns the stream so that stores can be chained.
#include <cstddef>
#include <cstdint>

namespace physics {

class Stream {
public:
    virtual ~Stream() = default;

    virtual uint8_t ReadByte() const = 0;
    virtual uint16_t ReadWord() const = 0;
    virtual uint32_t ReadDword() const = 0;
    virtual float ReadFloat() const = 0;
    virtual double ReadDouble() const = 0;
    virtual void ReadBuffer(void* destination, size_t size) const = 0;
    // What reads can still take, so that a reader can check a count before it allocates.
    virtual size_t GetBytesLeft() const = 0;

    virtual Stream& StoreByte(uint8_t value) = 0;
    virtual Stream& StoreWord(uint16_t value) = 0;
    virtual Stream& StoreDword(uint32_t value) = 0;
    virtual Stream& StoreFloat(float value) = 0;
    virtual Stream& StoreDouble(double value) = 0;
    virtual Stream& StoreBuffer(const void* source, size_t size) = 0;
};

}  // namespace physics
