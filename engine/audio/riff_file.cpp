/*
 * Finds a chunk in a wave file by walking the chunk headers from the start of the file.
 */
#include "engine/audio/riff_file.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int64_t kChunkHeaderBytes = 8;
constexpr int64_t kFormTypeBytes = 4;

uint32_t LittleEndian32(const uint8_t* b) {
    return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
}

// A short read counts as a failure.
bool ReadAt(os::File& file, int64_t offset, uint8_t* out, size_t count) {
    return file.Seek(offset, os::File::Origin::Begin) && file.Read(out, count) == count;
}

}  // namespace

RiffSearch FindRiffChunk(os::File& file, const char (&id)[5], RiffChunk& chunk) {
    const int64_t fileSize = file.Size();
    int64_t position = 0;
    uint8_t header[kChunkHeaderBytes];
    while (position + kChunkHeaderBytes <= fileSize && ReadAt(file, position, header, sizeof header)) {
        const uint32_t size = LittleEndian32(header + 4);
        const int64_t data = position + kChunkHeaderBytes;
        if (std::memcmp(header, id, 4) == 0) {
            chunk.dataOffset = data;
            // Limited to the bytes the file still holds: a claim of 1000 with 600 left gives a
            // size of 600 and a claimedSize of 1000.
            chunk.size = static_cast<uint32_t>(std::min<int64_t>(size, fileSize - data));
            chunk.claimedSize = size;
            return RiffSearch::Found;
        }
        if (std::memcmp(header, "RIFF", 4) == 0) {
            uint8_t form[kFormTypeBytes];
            if (!ReadAt(file, data, form, sizeof form) || std::memcmp(form, "WAVE", 4) != 0) return RiffSearch::NotWave;
            // Steps into the RIFF chunk instead of over it: from position 0 the walk goes on at
            // 12.
            position = data + kFormTypeBytes;
            continue;
        }
        // Chunks are padded to an even length: with data at 20, a size of 5 leads to 26.
        position = data + size + (size & 1u);
    }
    return RiffSearch::Missing;
}
