#pragma once
// NPCs with their movement program written step by step, driven frame by frame at the game's
// fixed frame time in a manager whose NPCs record the actions they issue, beside weapons that
// count their triggers.
#include <gtest/gtest.h>

#include <vector>

#include "engine/models/skinned_model.h"
#include "game/entities/entity_kinds.h"
#include "game/kinds/ai_type.h"
#include "game/kinds/npc.h"
#include "game/kinds/weapon.h"
#include "platform/os/crt_random.h"
#include "tests/game/entities/entity_frames.h"

namespace npcs {

class SteeredNPC : public NPC {
public:
    using CEntity::m_activeArea;
    using CEntity::m_collisionResponse;
    using CEntity::m_health;
    using CEntity::m_maxSpeed;
    using CEntity::m_startRotation;
    using CEntity::m_turnRate;

    void HandleAction(int32_t code, float value, float previousValue, float multiplier, const CVector2& stick,
                      const CVector2& previousStick, bool pressed) override {
        if (code != ActionCode(EntityAction::Unused)) actions.push_back(code);
        NPC::HandleAction(code, value, previousValue, multiplier, stick, previousStick, pressed);
    }

    // Step index of the current state.
    MovementStep& Step(int32_t index, AIType type, float weighting = 1.0f) {
        MovementStep& step = Movement().GetStep(index);
        step.type = AITypeCode(type);
        step.weighting = weighting;
        return step;
    }
    // How often the action was issued.
    int Issued(EntityAction action) const {
        int count = 0;
        for (int32_t code : actions) count += code == ActionCode(action);
        return count;
    }
    void Arm(int32_t slot, CEntity* weapon) { SetWeaponInSlot(slot, weapon); }

    std::vector<int32_t> actions;
};

// A weapon that counts the "Fire 1" calls its triggers make instead of shooting.
class CountingWeapon : public Weapon {
public:
    CountingWeapon() { SetKind(KindNumber(EntityKind::Weapon)); }
    void HandleAction(int32_t code, float, float, float, const CVector2&, const CVector2&, bool) override {
        if (code == ActionCode(EntityAction::Fire1)) ++triggers;
    }
    // The first button entry holds the action.
    void MapFirstButton(int32_t action) {
        int32_t words[kControlBlockWords] = {};
        words[kFirstButtonEntry] = action;
        SetControlBlock(words);
    }
    int triggers = 0;
};

inline EntityKindTable SteeredKinds() {
    EntityKindTable kinds = GameEntityKinds();
    kinds[KindNumber(EntityKind::NPC)] = &ConstructKind<CEntity, SteeredNPC>;
    return kinds;
}

class NPCFrames : public frames::EntityFrames {
protected:
    void SetUp() override {
        EntityFrames::SetUp();
        g_pEntityManager = &game;
        os::SeedRandom(1);
    }
    void TearDown() override {
        for (CEntity* entity : modelled) entity->SetModel(nullptr);
        game.DestroyAll();
        EntityFrames::TearDown();
    }

    // An NPC moving directly at 10 units a second from the origin.
    SteeredNPC& MakeNPC(NPCMovementType type = NPCMovementType::Move, const CVector3& at = {0, 0, 0}) {
        auto& npc = static_cast<SteeredNPC&>(*game.CreateEntity(KindNumber(EntityKind::NPC)));
        npc.SetUID(nextUID++);
        npc.SetMovementType(type);
        npc.m_maxSpeed = 10.0f;
        npc.SetPosition(at);
        return npc;
    }
    // An entity of the kind with a model, as targeting wants.
    CEntity& Place(EntityKind kind, const CVector3& at) {
        CEntity& entity = *game.CreateEntity(KindNumber(kind));
        entity.SetUID(nextUID++);
        entity.SetPosition(at);
        entity.SetModel(&model);
        modelled.push_back(&entity);
        return entity;
    }
    static void Frames(SteeredNPC& npc, int count) {
        for (int i = 0; i < count; ++i) npc.Update();
    }

    CEntityManager game{SteeredKinds()};
    CSkinnedModel model;
    std::vector<CEntity*> modelled;
    int32_t nextUID = 1;
};

}  // namespace npcs
