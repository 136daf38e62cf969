// Trigger and checkpoint records in a level map, read from the same bytes; the first byte picks
// the map version.
#include <cstdint>

#include "basics/data/binary_reader.h"
#include "fuzz/fuzz_support.h"
#include "game/systems/checkpoint.h"
#include "game/systems/trigger.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    CBinaryReader asTrigger(fuzz::Input(data + 1, size - 1));
    Trigger trigger;
    trigger.Load(asTrigger, data[0]);
    CBinaryReader asCheckpoint(fuzz::Input(data + 1, size - 1));
    Checkpoint checkpoint;
    checkpoint.Load(asCheckpoint, data[0]);
    return 0;
}
