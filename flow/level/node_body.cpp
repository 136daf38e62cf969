/*
 * Turns a level node's stored description into the state of a runtime entity: its body, placement,
 * active area and event actions. Models and sprites are cloned or copied, so the entity gets
 * instances of its own, while the model information stays a pointer shared with the node. The
 * functions keep no state between calls, and a missing mesh cache or sprite manager just leaves
 * out the parts it would have made.
 */
#include "flow/level/node_body.h"

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_manager.h"
#include "engine/models/mesh_cache.h"
#include "engine/models/models_globals.h"
#include "engine/models/skinned_model.h"
#include "game/definitions/entity_library.h"
#include "game/entities/entity.h"
#include "game/game_globals.h"
#include "game/level/level_node.h"

namespace {

void TakeLibrarySprites(CEntity& entity, int32_t templateId) {
    if (templateId == -1 || !g_pEntityLibrary) return;
    std::vector<DirectionSprite>& sprites = entity.DirectionSprites();
    for (const TemplateSpriteReference& reference : g_pEntityLibrary->GetTemplate(templateId).m_spriteReferences) {
        // Without a sprite manager the entry is still added, with a null sprite, so the list has
        // one entry per reference of the template.
        CSprite* sprite =
            g_pSpriteManager ? g_pSpriteManager->CreateSprite(reference.group, reference.spriteId) : nullptr;
        sprites.push_back({reference.group, reference.spriteId, sprite});
    }
}

}  // namespace

float EntitySize(const CEntity& entity) {
    float size = 0.0f;
    if (CSkinnedModel* model = entity.GetModel(); model && model->GetBoundingRadius() > 0) {
        size = model->GetBoundingRadius();
    }
    // A sprite with a positive radius wins over the model: a model of 5 and a sprite of 2 give 2.
    if (CSprite* sprite = entity.GetSprite(); sprite && sprite->GetRadius() > 0) size = sprite->GetRadius();
    return size;
}

void TakeNodeBody(CEntity& entity, const LevelNode& source, bool withLibrarySprites) {
    // Dropped before the clones go in, so a node without a model or sprite doesn't keep the
    // definition's shared one.
    entity.DropSharedLook();
    if (source.model && g_pMeshCache) entity.SetModel(g_pMeshCache->CloneInstance(source.model));
    // Cleared first, so the flag ends up set only when the source node has a sprite to copy.
    entity.SetSpriteBody(false);
    if (source.sprite && g_pSpriteManager) {
        CSprite* sprite = g_pSpriteManager->CreateEmptySprite();
        g_pSpriteManager->CopySprite(sprite, source.sprite);
        entity.SetSprite(sprite);
        entity.SetSpriteBody(true);
    }
    if (withLibrarySprites) TakeLibrarySprites(entity, source.templateId);
    if (source.collisionModel && g_pMeshCache) {
        entity.SetCollisionModel(g_pMeshCache->CloneInstance(source.collisionModel));
    }
    entity.SetModelInfo(source.modelInfo);
}

void PlaceAtNode(CEntity& entity, const LevelNode& node) {
    entity.SetPosition(node.position);
    entity.SetRotation({0, 0, 0});
    entity.StoreRotation(node.rotation);
    entity.SetScale(node.scale);
}

void TakeActiveArea(CEntity& entity, const LevelNode& node) {
    ActiveAreaRecord& area = entity.ActiveArea();
    area.areaKind = node.activeArea.kind;
    area.coordinates = node.activeArea.movement;
    area.areaAction = node.activeArea.action;
    area.areaSystemUID = node.activeArea.triggerUID;
}

void TakeOwnershipAndEvents(CEntity& entity, const LevelNode& node) {
    entity.AppliedUpgrades().SetCarrier(&entity);
    // Each event's action is overwritten, with no test for an unset one in the node.
    for (int32_t event = 0; event < kEntityEventCount; ++event) {
        *entity.GetEventAction(event) = node.eventActions[event];
    }
}
