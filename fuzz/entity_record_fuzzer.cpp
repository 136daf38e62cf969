// The entity record that definitions and kinds' records begin with, read as a plain entity
// and as a player (which appends its own fields); the first byte picks the file version.
#include <cstdint>

#include "basics/data/binary_reader.h"
#include "fuzz/fuzz_support.h"
#include "game/kinds/player.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    CBinaryReader asEntity(fuzz::Input(data + 1, size - 1));
    CEntity entity;
    entity.Load(asEntity, data[0]);
    CBinaryReader asPlayer(fuzz::Input(data + 1, size - 1));
    Player player;
    player.Load(asPlayer, data[0]);
    return 0;
}
