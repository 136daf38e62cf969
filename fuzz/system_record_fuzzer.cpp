// The base record of a system, as a level map's element holds it.
#include <cstdint>

#include "basics/data/binary_reader.h"
#include "fuzz/fuzz_support.h"
#include "game/systems/system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CBinaryReader in(fuzz::Input(data, size));
    CSystem system;
    system.Load(in);
    return 0;
}
