// A timer system's record in a level map; the first byte picks the map version.
#include <cstdint>

#include "basics/data/binary_reader.h"
#include "fuzz/fuzz_support.h"
#include "game/systems/timer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    CBinaryReader in(fuzz::Input(data + 1, size - 1));
    Timer timer;
    timer.Load(in, data[0]);
    timer.SetEnabled(true);
    timer.Update();
    return 0;
}
