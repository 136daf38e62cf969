// An upgrade's record, as the game definitions hold it.
#include <cstdint>

#include "basics/data/binary_reader.h"
#include "fuzz/fuzz_support.h"
#include "game/definitions/upgrade.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CBinaryReader in(fuzz::Input(data, size));
    Upgrade upgrade;
    upgrade.Load(in);
    return 0;
}
