/*
 * Creates a playable NPC in the entity manager from two nodes. The source gives what the NPC is,
 * namely its definition, body and movement steps, while the node gives its name, place, team,
 * identity and flags. The definition is copied first and the node values are laid over it.
 * Activation, emitters and the start state follow, then weapons and ownership, and the finished
 * NPC is appended to the level's entity list.
 */
#include "basics/vector_helpers.h"
#include "engine/models/skinned_model.h"
#include "flow/level/level_entity_list.h"
#include "flow/level/level_nodes.h"
#include "flow/level/node_body.h"
#include "flow/level/node_steps.h"
#include "flow/level/node_weapons.h"
#include "flow/physics/physx_primitive.h"
#include "game/definitions/game_definitions.h"
#include "game/entities/entity_kind.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/kinds/ai_type.h"
#include "game/kinds/npc.h"
#include "game/level/level_node.h"

namespace {

// The model's up direction, scaled as its world matrix is, counts only by where it points.
void TakeReferenceUp(NPC& npc) {
    const CSkinnedModel* model = npc.GetModel();
    // A zero-length axis has no direction to normalise, so the NPC keeps the up direction it
    // already has.
    if (!model || model->m_worldYAxis.Length() <= 0.0f) return;
    npc.SetReferenceUp(NormaliseVector3(model->m_worldYAxis));
}

// The entity manager is used without a test here because CreateNPCNode returns early when it is
// null.
void TakeDefinition(NPC& npc, const CEntity* definition) {
    if (!definition) return;
    g_pEntityManager->CopyEntity(&npc, definition);
    if (const auto* stored = dynamic_cast<const NPC*>(definition)) {
        npc.SetDefinitionName(stored->GetDefinitionName());
        npc.SetMovementType(static_cast<NPCMovementType>(stored->GetMovementType()));
    }
}

// Every state's steps from the source; a "Formation" step takes its slot and a "Fire" step draws
// its interval as it is copied.
void TakeMovementProgram(NPC& npc, const LevelNode& source) {
    NPCMovement& movement = npc.Movement();
    movement.SetCurrentState(0);
    for (int32_t state = 0; state < kMovementStates; ++state) {
        for (int32_t index = 0; index < kStepsPerState; ++index) {
            // A reference, so the formation slot and fire interval are written into the NPC's own
            // step and not into a passing copy.
            MovementStep& step = movement.GetState(state).steps[index];
            step = ToMovementStep(source.states.states[state].steps[index]);
            if (step.type == AITypeCode(AIType::Formation2)) movement.JoinFormation(step);
            if (step.type == AITypeCode(AIType::Fire)) movement.DrawFireCountdown(step);
        }
    }
}

void TakeIdentity(NPC& npc, const LevelNode& node) {
    npc.SetUID(node.uid);
    npc.SetLevelId(node.levelId);
    npc.SetParentNode(node.parentUID, node.parentTag, node.parentFlags);
    npc.SetHidden(node.hidden != 0);
    npc.SetEnabled(node.enabled != 0);
}

}  // namespace

void CreateNPCNode(LevelNode& node, const LevelNode& source, LevelEntityList& entities) {
    if (!g_pEntityManager) return;
    node.hasRuntimeEntity = 1;
    auto* npc = dynamic_cast<NPC*>(g_pEntityManager->CreateEntity(KindNumber(EntityKind::NPC)));
    if (!npc) return;
    TakeDefinition(*npc, g_pGameDefinitions ? g_pGameDefinitions->FindNPC(source.definition) : nullptr);
    npc->SetName(node.name);
    // Set again after the definition's copy, so the kind does not depend on what the definition
    // holds.
    npc->SetKind(KindNumber(EntityKind::NPC));
    TakeNodeBody(*npc, source);
    PlaceAtNode(*npc, node);
    TakeActiveArea(*npc, node);
    npc->SetTargetingTeam(node.team);
    TakeMovementProgram(*npc, source);
    TakeIdentity(*npc, node);
    npc->Activate();
    npc->CreateEffectEmitters();
    npc->RecordStartState();
    TakeReferenceUp(*npc);
    npc->ClearViewCount();
    CreateNodeWeapons(*npc, source, node, WeaponCarrier::NPC);
    TakeOwnershipAndEvents(*npc, node);
    // An NPC without size gets no physics primitive but still joins the entity list.
    if (EntitySize(*npc) > 0) CreatePhysXPrimitive(npc, false);
    entities.Append(npc);
}
