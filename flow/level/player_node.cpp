/*
 * Creates the player of a level node, together with its shield, path spline and weapons. The
 * source node supplies the definition and body, while the node itself supplies name, place,
 * identity and shield choice. Placement and identity come before activation, and the start and
 * checkpoint records are taken from the world transform that results. The shield copies level,
 * parent and active area from the player, so it is made only after the player has them.
 */
#include "flow/flow_globals.h"
#include "flow/game.h"
#include "flow/level/level_entity_list.h"
#include "flow/level/level_nodes.h"
#include "flow/level/new_level_editor.h"
#include "flow/level/node_body.h"
#include "flow/level/node_weapons.h"
#include "flow/physics/physx_primitive.h"
#include "game/definitions/game_definitions.h"
#include "game/entities/entity_kind.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/kinds/player.h"
#include "game/kinds/shield.h"
#include "game/level/level_node.h"
#include "game/level/map_element.h"
#include "game/systems/spline.h"

namespace {

CVector3 WorldPosition(const CEntity& entity) {
    CVector3 position;
    entity.GetWorldPosition(position);
    return position;
}

CVector3 WorldRotation(const CEntity& entity) {
    CVector3 rotation;
    entity.GetWorldRotation(rotation);
    return rotation;
}

void TakeIdentity(Player& player, const LevelNode& node) {
    player.SetUID(node.uid);
    player.SetLevelId(node.levelId);
    TakeActiveArea(player, node);
    player.SetParentNode(node.parentUID, node.parentTag, node.parentFlags);
    player.SetPlayerNumber(node.inputController);
    player.SetHidden(node.hidden != 0);
    player.SetEnabled(node.enabled != 0);
}

// The level start and checkpoint slot 0 are where the player stands now.
void RecordLevelStart(Player& player) {
    const CVector3 position = WorldPosition(player);
    const CVector3 rotation = WorldRotation(player);
    // Start and checkpoint share one transform, read once, so they agree until a later checkpoint
    // replaces the second.
    player.SetLevelStartTransform(position, rotation, player.GetScale());
    player.SetCheckpointIndex(0);
    player.SetCheckpointTransform(position, rotation, player.GetScale());
}

void CreateShield(Player& player, const Shield& definition, const LevelNode& node, LevelEntityList& entities) {
    auto* shield = dynamic_cast<Shield*>(g_pEntityManager->CreateEntity(KindNumber(EntityKind::Shield)));
    if (!shield) return;
    // Linked as soon as it exists; the definition's values and the player's state are filled in
    // below through the same pointer.
    player.SetShield(shield);
    g_pEntityManager->CopyEntity(shield, &definition);
    shield->DropSharedLook();
    TakeShieldTemplateAssets(*shield, definition.GetModelTemplate());
    shield->SetSpriteBody(false);
    // The shield starts at the player's world position, so the player has to be placed before this
    // runs.
    shield->SetPosition(WorldPosition(player));
    shield->SetRotation({0, 0, 0});
    shield->StoreRotation(definition.GetRotation());
    shield->SetScale(definition.GetScale());
    // Level, active area, parent UID and hidden state come from the player and not from the node,
    // which is why TakeIdentity must have run on the player first.
    shield->SetLevelId(player.GetLevelId());
    shield->ActiveArea() = player.ActiveArea();
    shield->SetParentNode(player.GetParentUID(), node.shieldTag, 0);
    shield->SetHidden(player.IsHidden());
    shield->SetEnabled(node.shieldEnabled != 0);
    shield->Activate();
    shield->CreateEffectEmitters();
    shield->SetOwner(&player);
    shield->CopySettingsFrom(definition);
    shield->CreateEffects();
    // Tested after the scale is set; a shield without size is still appended, only without a
    // physics primitive.
    if (EntitySize(*shield) > 0) CreatePhysXPrimitive(shield, false);
    entities.Append(shield);
}

// The path spline of the map element the node names; an element of another kind gives none.
int32_t PathSplineUID(const LevelNode& node, CNewLevelEditor& elements) {
    // A negative UID means no path. The index is checked against the element count too, so an
    // unknown UID ends as -1 and not as a read outside the list.
    if (node.movementSpline < 0) return -1;
    const int32_t index = elements.GetSphereIndexFromUID(node.movementSpline);
    if (index < 0 || index >= elements.GetElementCount()) return -1;
    const SPHEREELEMENT* element = elements.GetSphere(index);
    const auto* spline = element ? dynamic_cast<const Spline*>(element->system) : nullptr;
    return spline ? spline->GetUID() : -1;
}

}  // namespace

void CreatePlayerNode(LevelNode& node, const LevelNode& source, CNewLevelEditor& elements, LevelEntityList& entities) {
    // Stricter than the NPC node: without model info or definitions it returns before the node is
    // marked as having a runtime entity.
    if (!source.modelInfo || !g_pEntityManager || !g_pGameDefinitions) return;
    node.hasRuntimeEntity = 1;
    auto* player = dynamic_cast<Player*>(g_pEntityManager->CreateEntity(KindNumber(EntityKind::Player)));
    if (!player) return;
    const Player* definition = g_pGameDefinitions->FindPlayer(source.definition);
    // An id without a definition still yields a player, built from the node's values alone.
    if (definition) player->CopyFrom(*definition);
    player->SetDefinitions(source.definition, source.definition);
    player->SetName(node.name);
    player->SetKind(KindNumber(EntityKind::Player));
    TakeNodeBody(*player, source);
    PlaceAtNode(*player, node);
    TakeIdentity(*player, node);
    player->Activate();
    player->CreateEffectEmitters();
    player->RecordStartState();
    // Has to follow PlaceAtNode, otherwise the recorded start would not be the node's place.
    RecordLevelStart(*player);
    player->StartInvulnerability();
    // A negative id means the player has no shield; an id that finds no definition leaves the
    // player without one as well.
    if (node.shieldDefinition >= 0) {
        if (const Shield* shield = g_pGameDefinitions->FindShield(node.shieldDefinition)) {
            CreateShield(*player, *shield, node, entities);
        }
    }
    player->SetPathSplineUID(PathSplineUID(node, elements));
    CreateNodeWeapons(*player, source, node, WeaponCarrier::Player);
    TakeOwnershipAndEvents(*player, node);
    // Each player node sets it, so the last one of the level decides.
    if (g_pGame && definition) g_pGame->collisionCheck = definition->GetCollisionResponse() != 0;
    if (EntitySize(*player) > 0) CreatePhysXPrimitive(player, false);
    // The shield was appended inside CreateShield, so it enters the list ahead of its player.
    entities.Append(player);
}
