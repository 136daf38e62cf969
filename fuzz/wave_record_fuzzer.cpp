// The level map's 24 wave records; the first byte picks the map version.
#include <cstdint>

#include "basics/data/binary_reader.h"
#include "fuzz/fuzz_support.h"
#include "game/level/wave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::SilenceOutputs();
    CBinaryReader file(fuzz::Input(data + 1, size - 1));
    Wave waves[kLevelWaves];
    LoadWaves(waves, file, data[0]);
    for (Wave& wave : waves) {
        wave.Deactivate();
        wave.OnMemberKilled(nullptr);
    }
    return 0;
}
