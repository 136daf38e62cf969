#include "game/entities/entity_of_actor.h"

#include "game/entities/entity.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"

CEntity* EntityOfActor(const physics::Actor* actor) {
    if (!actor || !g_pEntityManager) return nullptr;
    for (int32_t slot = 0; slot < g_pEntityManager->GetSlotCount(); ++slot) {
        CEntity* entity = g_pEntityManager->GetEntity(slot);
        if (entity && entity->GetActor() == actor) return entity;
    }
    return nullptr;
}
