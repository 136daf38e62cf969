/*
 * Inflates the blocks one after another onto the end of a single vector, whose tail then serves as
 * history for the next block. InflateXFileBody checks a block's sizes and signature before
 * Inflater sees its data, and stops once the stated size is reached. Failures in the data throw
 * XFileDamage with a position counted from the start of the file.
 */
#include "platform/gfx/mesh/x_file_mszip.h"

#include <zlib.h>

#include <new>

#include "platform/gfx/mesh/x_file_tokens.h"

namespace gfx {

namespace {

constexpr size_t kMaxBlockSize = 32768;
constexpr size_t kBlockHeaderSize = 4;
constexpr size_t kSignatureSize = 2;

[[noreturn]] void Damaged(const char* what, size_t at) { throw XFileDamage{what, kXFileHeaderSize + at}; }

uint32_t Little(std::span<const uint8_t> bytes, size_t at, size_t size) {
    uint32_t value = 0;
    for (size_t i = 0; i < size; ++i) value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    return value;
}

// One raw deflate stream for all blocks, reset before each.
class Inflater {
public:
    Inflater() {
        // Negative window bits select raw deflate, without zlib's header and checksum.
        if (inflateInit2(&m_stream, -MAX_WBITS) != Z_OK) throw std::bad_alloc();
    }
    ~Inflater() { inflateEnd(&m_stream); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Inflates one block onto the end of out, with the block before it as history.
    bool Block(std::span<const uint8_t> deflated, size_t inflatedSize, size_t previousSize, std::vector<uint8_t>& out) {
        inflateReset(&m_stream);
        const size_t begin = out.size();
        // The reset forgot the last block, so its output is handed over again. zlib copies it, so
        // the resize below may move the vector.
        if (previousSize > 0 &&
            inflateSetDictionary(&m_stream, out.data() + begin - previousSize, static_cast<uInt>(previousSize)) != Z_OK) {
            return false;
        }
        out.resize(begin + inflatedSize);
        m_stream.next_in = const_cast<Bytef*>(deflated.data());
        m_stream.avail_in = static_cast<uInt>(deflated.size());
        m_stream.next_out = out.data() + begin;
        m_stream.avail_out = static_cast<uInt>(inflatedSize);
        const int result = inflate(&m_stream, Z_SYNC_FLUSH);
        // Z_OK counts too, because the output can fill before the end of the stream is seen. A
        // block that yields less than its stated size fails.
        return (result == Z_OK || result == Z_STREAM_END) && m_stream.avail_out == 0;
    }

private:
    z_stream m_stream{};
};

}  // namespace

std::vector<uint8_t> InflateXFileBody(std::span<const uint8_t> afterHeader) {
    if (afterHeader.size() < 4) Damaged("the inflated size is missing", 0);
    const uint32_t fileSize = Little(afterHeader, 0, 4);
    if (fileSize < kXFileHeaderSize) Damaged("the inflated size is smaller than the header", 0);
    // A stated size of 1016 leaves 1000 bytes to inflate; 16 gives an empty body and no block is
    // read.
    const size_t bodySize = fileSize - kXFileHeaderSize;
    std::vector<uint8_t> body;
    Inflater inflater;
    size_t at = 4;
    size_t previousSize = 0;
    while (body.size() < bodySize) {
        // at never passes the end, so the subtraction cannot wrap.
        if (afterHeader.size() - at < kBlockHeaderSize + kSignatureSize) Damaged("a block is cut short", at);
        const size_t inflatedSize = Little(afterHeader, at, 2);
        const size_t storedSize = Little(afterHeader, at + 2, 2);
        at += kBlockHeaderSize;
        // Refusing empty blocks makes the body grow in each round, so the loop ends.
        if (inflatedSize == 0 || inflatedSize > kMaxBlockSize || inflatedSize > bodySize - body.size())
            Damaged("a block's inflated size does not fit", at);
        if (storedSize < kSignatureSize || storedSize > afterHeader.size() - at) Damaged("a block runs past the end", at);
        if (afterHeader[at] != 'C' || afterHeader[at + 1] != 'K') Damaged("a block has no CK signature", at);
        if (!inflater.Block(afterHeader.subspan(at + kSignatureSize, storedSize - kSignatureSize), inflatedSize,
                            previousSize, body)) {
            Damaged("a block does not inflate", at);
        }
        // The stored size includes the signature, so this lands on the next block's header.
        at += storedSize;
        previousSize = inflatedSize;
    }
    return body;
}

}  // namespace gfx
