/*
 * Restarts each wave and gives the NPCs it lists a pointer to it, so the array must stay in place
 * while they use it. UIDs that lead to no NPC are skipped.
 */
#include "flow/level/level_wave_links.h"

#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/kinds/npc.h"

void LinkWavesToMembers(Wave (&waves)[kLevelWaves]) {
    for (Wave& wave : waves) {
        wave.Deactivate();
        // The second bound keeps a memberCount larger than the array from reading past its end.
        for (int32_t member = 0; member < wave.memberCount && member < kWaveMembers; ++member) {
            CEntity* entity =
                g_pEntityManager ? g_pEntityManager->FindEntityByUID(wave.memberUIDs[member], false) : nullptr;
            if (auto* npc = dynamic_cast<NPC*>(entity)) npc->SetWave(&wave);
        }
    }
}
