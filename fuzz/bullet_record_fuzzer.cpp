// A bullet definition as the definition file holds it: the file's version, then the entity
// record and the bullet's own fields. Passing the record over must end where reading it does.
#include <cstdint>

#include "basics/data/binary_reader.h"
#include "fuzz/fuzz_support.h"
#include "game/kinds/bullet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CBinaryReader in(fuzz::Input(data, size));
    uint8_t version = 0;
    in.ReadByte(version);
    CBinaryReader passed = in;
    Bullet bullet;
    bullet.Load(in, version);
    Bullet scratch;
    scratch.PassOver(passed, version);
    if (passed.Remaining() != in.Remaining() || passed.IsShort() != in.IsShort()) __builtin_trap();
    return 0;
}
