#include "game/entities/world_resources.h"

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite_manager.h"
#include "engine/models/mesh_cache.h"
#include "engine/models/models_globals.h"
#include "engine/models/skinned_model.h"
#include "engine/physics/physics_globals.h"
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
