/*
 * Makes a running copy of an NPC. The new entity first takes over the source's fields, then
 * whatever the two must not share is replaced: name, models, sprite, formation slot and weapons.
 * The order matters, because the later steps work on values that the copy has put in place, and
 * activation comes last.
 */
#include <string>

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite_manager.h"
#include "engine/models/mesh_cache.h"
#include "engine/models/models_globals.h"
#include "game/entities/entity_kinds.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/kinds/ai_type.h"
#include "game/kinds/npc.h"
#include "game/kinds/weapon.h"
#include "game/systems/npc_formation.h"
#include "game/systems/npc_generator.h"

namespace {

constexpr const char16_t* kClonePrefix = u"NPC generated from ";

// Each of the source's weapons made anew in the clone's slot, with its tags, fire button,
// Enabled and level.
void CopyWeapons(NPC& clone, const NPC& source) {
    for (int32_t slot = 0; slot < kEntityWeaponSlots; ++slot) {
        const auto* original = dynamic_cast<const Weapon*>(source.GetWeapon(slot));
        // An empty slot, or one that holds something other than a Weapon, is passed over and
        // nothing is made in the clone's slot.
        if (!original) continue;
        auto* weapon = dynamic_cast<Weapon*>(clone.CreateWeapon(original->GetDefinition(), slot));
        if (!weapon) continue;
        weapon->SetTags(original->GetMountTag(), original->GetFireTag());
        weapon->SetControlBlock(original->ControlBlock());
        weapon->SetEnabled(original->IsEnabled());
        weapon->SetLevelId(original->GetLevelId());
    }
}

CSkinnedModel* OwnInstance(CSkinnedModel* source) {
    // Null when the source has no such model or there is no mesh cache; the clone then goes
    // without one.
    return source && g_pMeshCache ? g_pMeshCache->CloneInstance(source) : nullptr;
}

// The copied look is the source's, which the clone's clean-up would release: the clone gets
// instances and a sprite of its own, or none.
void GiveOwnLook(NPC& clone, const NPC& source) {
    clone.SetModel(OwnInstance(source.GetModel()));
    clone.SetCollisionModel(OwnInstance(source.GetCollisionModel()));
    CSprite* sprite = nullptr;
    if (source.GetSprite() && g_pSpriteManager) {
        sprite = g_pSpriteManager->CreateEmptySprite();
        g_pSpriteManager->CopySprite(sprite, source.GetSprite());
    }
    clone.SetSprite(sprite);
}

void NameAfter(NPC& clone, const NPC& source) {
    std::u16string name = kClonePrefix;
    name += source.GetName();
    clone.SetName(name.c_str());
}

void PrepareCopiedSteps(NPC& clone) {
    // TakeFormationSlot begins by releasing the slot that the movement holds, so a copied number
    // left in place would hand back the source's slot.
    NPCMovement& movement = clone.Movement();
    // The copied slot is the source's own, which it keeps.
    movement.FormationSlot() = kNoFormationSlot;
    NPCFormation* formation = clone.GetFormation();
    CVector3 at;
    clone.GetWorldPosition(at);
    for (int32_t index = 0; index < kStepsPerState; ++index) {
        const MovementStep& step = movement.GetStep(index);
        if (step.type == AITypeCode(AIType::Fire)) movement.DrawFireCountdown(step);
        // With two such steps in the state the later one wins, since taking a slot releases the
        // one taken before.
        if (step.type == AITypeCode(AIType::Formation2) && formation) {
            movement.TakeFormationSlot(*formation, step.option, at);
        }
    }
}

}  // namespace

NPC* CloneNPC(const NPC* source) {
    if (!source || !g_pEntityManager) return nullptr;
    auto* clone = dynamic_cast<NPC*>(g_pEntityManager->CreateEntity(KindNumber(EntityKind::NPC)));
    if (!clone) return nullptr;
    clone->CopyFrom(*source);
    NameAfter(*clone, *source);
    GiveOwnLook(*clone, *source);
    // Has to follow the copy, because it records the present health, position, rotation and scale
    // as the clone's start values.
    clone->StartAsClone();
    PrepareCopiedSteps(*clone);
    CopyWeapons(*clone, *source);
    clone->Activate();
    return clone;
}
