// An Ogg Vorbis file opened as a streamed voice opens it, decoded in the voice's buffer
// sizes up to a limit, rewound and decoded once more, as a looping voice does.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_voice.h"
#include "engine/audio/ogg_stream.h"
#include "fuzz/fuzz_support.h"

namespace {

// A small file may claim hours of sound; this much shows how it decodes.
constexpr size_t kMaxDecodedBytes = 4 * 1024 * 1024;

void Decode(COggStream& stream) {
    std::vector<uint8_t> buffer(kStreamBufferBytes);
    for (size_t total = 0; total < kMaxDecodedBytes;) {
        const size_t got = stream.Read(buffer.data(), buffer.size());
        if (got == 0) return;
        total += got;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::u16string path = fuzz::WriteInputFile("music.ogg", fuzz::Input(data, size));
    COggStream stream;
    if (stream.Open(path) != COggStream::OpenResult::Opened) return 0;
    Decode(stream);
    if (stream.Rewind()) Decode(stream);
    return 0;
}
