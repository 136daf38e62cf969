// What a game light stores after the engine's light record. The input starts with the level
// map's version (an int32), as the map's header would give it.
#include <cstdint>

#include "basics/data/binary_reader.h"
#include "fuzz/fuzz_support.h"
#include "game/level/light_attachment_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CBinaryReader in(fuzz::Input(data, size));
    int32_t version = 0;
    in.ReadInt32(version);
    LightAttachmentRecord{}.Load(in, version);
    return 0;
}
