// A formation system's record in a level map; the first byte picks the map version. The
// loaded formation then hands out and takes back slots and moves its lead a few frames.
#include <cstdint>

#include "basics/data/binary_reader.h"
#include "basics/frame_time.h"
#include "fuzz/fuzz_support.h"
#include "game/entities/entity_kinds.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/kinds/npc.h"
#include "game/systems/npc_formation.h"
#include "game/systems/system_kinds.h"
#include "game/systems/system_manager.h"
#include "game/systems/system_type.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::SilenceOutputs();
    CEntityManager entities{GameEntityKinds()};
    CSystemManager systems{GameSystemKinds()};
    g_pEntityManager = &entities;
    g_pSystemManager = &systems;
    entities.AddReferenceHolder(&systems);
    SetFrameTimeSource([] { return 1.0f / 60.0f; });
    auto* formation = static_cast<NPCFormation*>(systems.CreateSystem(static_cast<int32_t>(SystemType::NPCFormation)));
    CBinaryReader file(fuzz::Input(data + 1, size - 1));
    if (formation->Load(file, data[0])) {
        for (int32_t choice = 0; choice < 4; ++choice) {
            formation->ReleaseSlot(formation->TakeSlot(static_cast<FormationSlotChoice>(choice), {1, 2, 3}));
        }
        formation->MarkForRecentre();
        NPC* lead = formation->GetLead();
        lead->Activate();
        for (int frame = 0; frame < 4; ++frame) {
            formation->Update();
            lead->Update();
        }
    }
    systems.DeleteAll();
    entities.DestroyAll();
    SetFrameTimeSource(nullptr);
    ResetGameGlobals();
    return 0;
}
