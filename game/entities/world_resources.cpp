#include "game/entities/world_resources.h"

#include "Halvorn/Hvn/hvngfx/hvngfx_globals.h"
#include "Halvorn/Hvn/hvngfx/sprite_manager.h"
#include "app/app_globals.h"
#include "app/mesh_cache.h"
#include "app/skinned_model.h"
#include "platform/physics/scene.h"

void ReleaseModelInstance(CSkinnedModel*& instance) {
    if (!instance) return;
    // Without the cache (it went first at shutdown) the instance was handed back already.
    if (g_pMeshCache) g_pMeshCache->ReleaseInstance(instance);
    delete instance;
    instance = nullptr;
}

void ReleaseSprite(CSprite*& sprite) {
    // The manager deletes what it still holds when it goes, so a sprite it no longer holds is gone
    // already.
    if (sprite && g_pSpriteManager) g_pSpriteManager->DeleteSprite(sprite);
    sprite = nullptr;
}

void ReleaseActor(physics::Actor*& actor) {
    if (actor && PhysicsScene) PhysicsScene->ReleaseActor(actor);
    actor = nullptr;
}
