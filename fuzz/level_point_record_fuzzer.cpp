// The position, sound and particle systems' records in a level map, read from the same bytes;
// the first byte picks the map version.
#include <cstdint>

#include "basics/data/binary_reader.h"
#include "fuzz/fuzz_support.h"
#include "game/systems/level_points.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    CBinaryReader asPosition(fuzz::Input(data + 1, size - 1));
    Position position;
    position.Load(asPosition);
    CBinaryReader asSound(fuzz::Input(data + 1, size - 1));
    Sound sound;
    sound.Load(asSound);
    CBinaryReader asParticle(fuzz::Input(data + 1, size - 1));
    Particle particle;
    particle.Load(asParticle, data[0]);
    return 0;
}
