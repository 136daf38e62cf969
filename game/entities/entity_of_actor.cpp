#include "game/entities/entity_of_actor.h"

#include "game/entities/entity.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "platform/physics/actor.h"

CEntity* EntityOfActor(const physics::Actor* actor) {
    if (!actor || !g_pEntityManager) return nullptr;
    // An entity names itself in its actor's user data (CEntity::SetActor); the slots vouch for
    // it before it is taken for one. Other actors (a particle's, the ground's) name no entity
    // that holds them.
    const void* named = actor->GetUserData();
    if (!named || !g_pEntityManager->HoldsEntity(named)) return nullptr;
    CEntity* entity = static_cast<CEntity*>(const_cast<void*>(named));
    return entity->GetActor() == actor ? entity : nullptr;
}
