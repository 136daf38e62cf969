// The NPC record of the definitions and the level map; the first byte picks the file version.
// The loaded program then runs a few frames beside a player, as a level plays what it loads.
// Passing the record over must end where reading it does.
#include <cstdint>

#include "basics/data/binary_reader.h"
#include "basics/frame_time.h"
#include "fuzz/fuzz_support.h"
#include "game/entities/entity_kinds.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/kinds/npc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::SilenceOutputs();
    CEntityManager entities{GameEntityKinds()};
    g_pEntityManager = &entities;
    SetFrameTimeSource([] { return 1.0f / 60.0f; });
    CEntity* player = entities.CreateEntity(KindNumber(EntityKind::Player));
    player->SetUID(1);
    auto* npc = static_cast<NPC*>(entities.CreateEntity(KindNumber(EntityKind::NPC)));
    CBinaryReader file(fuzz::Input(data + 1, size - 1));
    CBinaryReader passed = file;
    NPC scratch;
    scratch.PassOver(passed, data[0]);
    if (npc->Load(file, data[0])) {
        npc->Activate();
        npc->SetEnabled(true);
        for (int frame = 0; frame < 4; ++frame) npc->Update();
    }
    if (passed.Remaining() != file.Remaining() || passed.IsShort() != file.IsShort()) __builtin_trap();
    entities.DestroyAll();
    SetFrameTimeSource(nullptr);
    ResetGameGlobals();
    return 0;
}
