/*
 * Builds a live NPC generator system from a level node and hands it the NPC it will clone. The
 * system is created first, takes the node's identity, the stored settings and the enabled state,
 * and comes last to its template. The template is made from the same node but borrows the
 * generator's name, so the generator has to be named before the template is built.
 */
#include <memory>

#include "flow/level/level_nodes.h"
#include "flow/level/node_body.h"
#include "flow/level/node_steps.h"
#include "flow/level/node_weapons.h"
#include "game/definitions/game_definitions.h"
#include "game/entities/entity_kind.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/kinds/npc.h"
#include "game/level/level_node.h"
#include "game/systems/npc_generator.h"
#include "game/systems/system_manager.h"
#include "game/systems/system_type.h"

namespace {

// The NPC the generator clones: made outside the entity manager's slots, so it is neither
// updated nor drawn, and without a physics actor or a place in the level's entities.
std::unique_ptr<NPC> MakeTemplate(const LevelNode& node, const NPCGenerator& generator) {
    auto npc = std::make_unique<NPC>();
    // The definition is copied before the node's values, so the node wins wherever both set the
    // same thing. Without a definition the NPC keeps its constructed state plus what the node
    // gives.
    const CEntity* definition = g_pGameDefinitions ? g_pGameDefinitions->FindNPC(node.definition) : nullptr;
    if (definition && g_pEntityManager) g_pEntityManager->CopyEntity(npc.get(), definition);
    if (const auto* stored = dynamic_cast<const NPC*>(definition)) {
        npc->SetMovementType(static_cast<NPCMovementType>(stored->GetMovementType()));
    }
    npc->SetKind(KindNumber(EntityKind::NPC));
    TakeNodeBody(*npc, node, false);
    npc->SetPosition(node.position);
    npc->StoreRotation(node.rotation);
    npc->SetScale(node.scale);
    TakeActiveArea(*npc, node);
    npc->SetTargetingTeam(node.team);
    // Only the first state's steps; the clones take their slots and intervals themselves.
    for (int32_t index = 0; index < kStepsPerState; ++index) {
        npc->Movement().GetStep(index) = ToMovementStep(node.states.states[0].steps[index]);
    }
    npc->SetUID(node.uid);
    npc->SetLevelId(node.levelId);
    npc->SetName(generator.GetName());
    npc->SetHidden(node.hidden != 0);
    npc->Activate();
    CreateNodeWeapons(*npc, node, node, WeaponCarrier::GeneratorTemplate);
    TakeOwnershipAndEvents(*npc, node);
    return npc;
}

}  // namespace

void CreateNPCGeneratorNode(LevelNode& node, std::vector<CSystem*>& systems) {
    if (!g_pSystemManager) return;
    // Marked even when the creation below fails; the mark stays until
    // CNewLevelEditor::ClearRuntimeEntityMarks resets it.
    node.hasRuntimeEntity = 1;
    CSystem* system = g_pSystemManager->CreateSystem(static_cast<int32_t>(SystemType::NPCGenerator));
    if (!system) return;
    systems.push_back(system);
    system->SetUID(node.uid);
    system->SetLevelId(node.levelId);
    system->SetName(node.name);
    auto* generator = dynamic_cast<NPCGenerator*>(system);
    // The cast gives null for a missing or differently typed object, and the new generator then
    // keeps its own settings.
    const auto* stored = dynamic_cast<const NPCGenerator*>(node.generator);
    if (generator && stored) generator->CopySettingsFrom(*stored);
    system->Activate();
    system->SetEnabled(node.enabled != 0);
    if (generator) generator->SetTemplate(MakeTemplate(node, *generator));
}
