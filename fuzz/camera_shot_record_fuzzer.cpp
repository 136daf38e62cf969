// A camera-shot record of the level map. The input starts with the level map's version
// (an int32), as the map's header would give it.
#include <cstdint>

#include "basics/data/binary_reader.h"
#include "engine/camera/camera_shot.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CBinaryReader in(fuzz::Input(data, size));
    int32_t version = 0;
    in.ReadInt32(version);
    CCameraShot shot(0);
    shot.Load(in, version);
    return 0;
}
