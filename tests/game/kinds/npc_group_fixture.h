/*
 * Gives tests a world of NPCs, formations and generators whose time, randomness and logs they
 * control. Each test owns an entity manager and a system manager, which SetUp publishes through
 * the game's globals and TearDown empties before resetting those globals. The entity kind table
 * builds the test's own NPC and player classes, which is what makes the casts in the helpers
 * valid. A test moves the spawn clock by assigning to now and reads what the game wrote from log
 * and eventLog.
 */
#pragma once
// NPCs, formations and generators of the game's own kinds in their managers, with the spawn
// clock, the random source, the event log and the system log in the test's hands.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/entities/entity_kinds.h"
#include "game/entities/entity_manager.h"
#include "game/game_globals.h"
#include "game/kinds/npc.h"
#include "game/kinds/player.h"
#include "game/systems/npc_formation.h"
#include "game/systems/npc_generator.h"
#include "game/systems/system_kinds.h"
#include "game/systems/system_manager.h"
#include "platform/os/crt_random.h"
#include "platform/os/debugger_output.h"
#include "tests/game/entities/entity_frames.h"

namespace groups {

// Vectors equal to within a float's rounding.
inline ::testing::AssertionResult SameVector(const CVector3& actual, const CVector3& expected) {
    // The tolerance is per axis and strict: 1.00005 matches 1, 1.0002 does not. A NaN fails every
    // comparison and so is reported as a mismatch.
    const CVector3 d = actual - expected;
    if (std::fabs(d.x) < 1e-4f && std::fabs(d.y) < 1e-4f && std::fabs(d.z) < 1e-4f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// An NPC whose health and last damage source the test sets.
class GroupNPC : public NPC {
public:
    using CEntity::m_health;
    using CEntity::m_lastDamageSource;
    using CEntity::m_maxSpeed;
    using CEntity::m_movementType;
};

// The first player.
class FirstPlayer : public Player {
public:
    FirstPlayer() { m_playerNumber = 1; }
};

// Starts from the game's own table and replaces two entries, so the other kinds are still built as
// in the game.
inline EntityKindTable GroupKinds() {
    EntityKindTable kinds = GameEntityKinds();
    kinds[KindNumber(EntityKind::NPC)] = &ConstructKind<CEntity, GroupNPC>;
    kinds[KindNumber(EntityKind::Player)] = &ConstructKind<CEntity, FirstPlayer>;
    return kinds;
}

class NPCGroups : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture, so TearDown has to replace it before log is destroyed.
        os::SetDebuggerOutputSink([this](std::string_view text) { log += text; });
        g_pEntityManager = &entities;
        g_pSystemManager = &systems;
        g_pEventLog = &eventLog;
        SetFrameTimeSource([] { return frames::kFrameTime; });
        entities.AddReferenceHolder(&systems);
        g_SpawnClock = [] { return now; };
        // The clock is static and would otherwise carry its value over from the previous test.
        now = 0;
        os::SeedRandom(1);
    }
    void TearDown() override {
        // Systems go before entities, and the globals are reset only after both, so both managers
        // are still published while their contents are destroyed.
        systems.DeleteAll();
        entities.DestroyAll();
        ResetGameGlobals();
        os::SetDebuggerOutputSink({});
    }

    GroupNPC& MakeNPC(int32_t uid, const CVector3& at = {0, 0, 0}) {
        auto& npc = static_cast<GroupNPC&>(*entities.CreateEntity(KindNumber(EntityKind::NPC)));
        npc.SetUID(uid);
        npc.SetPosition(at);
        npc.Activate();
        return npc;
    }
    NPCFormation& MakeFormation(int32_t uid) {
        auto& formation =
            static_cast<NPCFormation&>(*systems.CreateSystem(static_cast<int32_t>(SystemType::NPCFormation)));
        formation.SetUID(uid);
        return formation;
    }
    NPCGenerator& MakeGenerator(int32_t uid) {
        auto& generator =
            static_cast<NPCGenerator&>(*systems.CreateSystem(static_cast<int32_t>(SystemType::NPCGenerator)));
        generator.SetUID(uid);
        generator.Activate();
        generator.SetEnabled(true);
        generator.SetName(u"Hive");
        return generator;
    }
    // The NPCs of the entity manager made by a generator.
    std::vector<GroupNPC*> Clones() const {
        // An empty slot or an entity of another class casts to null and is skipped.
        std::vector<GroupNPC*> clones;
        for (int32_t slot = 0; slot < entities.GetSlotCount(); ++slot) {
            auto* npc = dynamic_cast<GroupNPC*>(entities.GetEntity(slot));
            if (npc && npc->IsCountedByGenerator()) clones.push_back(npc);
        }
        return clones;
    }

    static inline double now = 0;
    CEntityManager entities{GroupKinds()};
    CSystemManager systems{GameSystemKinds()};
    frames::RecordedEventLog eventLog;
    std::string log;
};

}  // namespace groups
