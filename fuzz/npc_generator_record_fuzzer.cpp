// A generator system's record in a level map; the first byte picks the map version. The loaded
// generator then spawns clones of a template NPC at a few spawn times.
#include <cstdint>

#include "basics/data/binary_reader.h"
#include "basics/frame_time.h"
#include "fuzz/fuzz_support.h"
#include "game/entities/entity_kinds.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/systems/npc_generator.h"
#include "game/systems/system_kinds.h"
#include "game/systems/system_manager.h"
#include "game/systems/system_type.h"

namespace {

double g_now = 0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::SilenceOutputs();
    CEntityManager entities{GameEntityKinds()};
    CSystemManager systems{GameSystemKinds()};
    g_pEntityManager = &entities;
    g_pSystemManager = &systems;
    entities.AddReferenceHolder(&systems);
    g_SpawnClock = [] { return g_now; };
    CEntity* player = entities.CreateEntity(KindNumber(EntityKind::Player));
    player->Activate();
    auto* generator = static_cast<NPCGenerator*>(systems.CreateSystem(static_cast<int32_t>(SystemType::NPCGenerator)));
    CBinaryReader file(fuzz::Input(data + 1, size - 1));
    if (generator->Load(file, data[0])) {
        CEntity* source = entities.CreateEntity(KindNumber(EntityKind::NPC));
        source->Activate();
        generator->SetTemplateUID(source->GetUID());
        // The limits come from the record: at most a few hundred clones are made.
        for (int spawn = 0; spawn < 4 && entities.GetSlotCount() < 600; ++spawn) {
            g_now = 1000.0 * spawn;
            generator->Update();
        }
    }
    systems.DeleteAll();
    entities.DestroyAll();
    ResetGameGlobals();
    return 0;
}
