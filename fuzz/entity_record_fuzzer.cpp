// The entity record that definitions and kinds' records begin with; the first byte picks the
// file version the record is read in.
#include <cstdint>

#include "app/data/binary_reader.h"
#include "fuzz/fuzz_support.h"
#include "game/entity.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    CBinaryReader in(fuzz::Input(data + 1, size - 1));
    CEntity entity;
    entity.Load(in, data[0]);
    return 0;
}
