#include "game/entities/entity_of_actor.h"

#include "game/entities/entity.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "platform/physics/actor.h"

CEntity* EntityOfActor(const physics::Actor* actor) {
    if (!actor || !g_pEntityManager) return nullptr;
    // The entity an actor was made for names itself in the actor's user data; the slots vouch
    // for it before it is taken for one.
    const void* named = actor->GetUserData();
    if (named && g_pEntityManager->HoldsEntity(named)) {
        CEntity* entity = static_cast<CEntity*>(const_cast<void*>(named));
        if (entity->GetActor() == actor) return entity;
    }
    for (int32_t slot = 0; slot < g_pEntityManager->GetSlotCount(); ++slot) {
        CEntity* entity = g_pEntityManager->GetEntity(slot);
        if (entity && entity->GetActor() == actor) return entity;
    }
    return nullptr;
}
