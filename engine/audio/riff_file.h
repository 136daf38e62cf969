#pragma once
// Finding the chunks of a RIFF wave file. A chunk is a four-character id, a 32-bit
// little-endian size and that many bytes of data, padded to an even length; a "RIFF" chunk
// holds a form type and then chunks of its own.
#include <cstdint>

#include "platform/os/file.h"

struct RiffChunk {
    int64_t dataOffset = 0;
    // Cut to the bytes the file holds after dataOffset.
    uint32_t size = 0;
    // The size the chunk's header gives, when the file ends before it.
    uint32_t claimedSize = 0;
    bool IsCut() const { return claimedSize > size; }
};

enum class RiffSearch { Found, NotWave, Missing };

// Walks the file from its start to the first chunk with the id: a "RIFF" chunk is entered
// (NotWave when its form type is not "WAVE"), any other chunk is skipped with its pad
// byte. Missing when the file ends first.
RiffSearch FindRiffChunk(os::File& file, const char (&id)[5], RiffChunk& chunk);
