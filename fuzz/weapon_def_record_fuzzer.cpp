// A weapon definition as the definition file holds it: the file's version, then the system's
// base record and the definition record.
#include <cstdint>

#include "basics/data/binary_reader.h"
#include "fuzz/fuzz_support.h"
#include "game/definitions/weapon_def.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CBinaryReader in(fuzz::Input(data, size));
    uint8_t version = 0;
    in.ReadByte(version);
    WeaponDef def;
    def.Load(in, version);
    return 0;
}
