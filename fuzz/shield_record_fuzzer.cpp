// The shield record of the game definitions; the first byte picks the file version.
#include <cstdint>

#include "basics/data/binary_reader.h"
#include "fuzz/fuzz_support.h"
#include "game/kinds/shield.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    CBinaryReader file(fuzz::Input(data + 1, size - 1));
    Shield shield;
    shield.Load(file, data[0]);
    return 0;
}
