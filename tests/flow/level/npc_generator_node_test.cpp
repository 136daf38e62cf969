/*
 * Checks what level preparation makes of an NPC generator node: a generator system carrying the
 * node's settings, and a template NPC that stays outside the entity manager's slots. The tests
 * load node records and call PrepareGame before they ask for the generator, since it does not
 * exist until then. They go on to follow the generated NPCs into the level's entity list and to
 * check that CleanupGame takes away the generator, its template's weapons and what it spawned.
 */
#include <gtest/gtest.h>

#include "game/definitions/weapon_def.h"
#include "game/kinds/ai_type.h"
#include "game/kinds/npc.h"
#include "game/kinds/weapon.h"
#include "game/systems/npc_generator.h"
#include "tests/flow/level/level_nodes_fixture.h"
#include "tests/support/npc_generator_record_writer.h"

namespace {

using levelnodes::kNPCDefinition;
using levelnodes::Node;
using levelnodes::Step;
using testsupport::NodeRecordFields;

constexpr int32_t kGeneratorUID = 40;
constexpr int32_t kTargetUID = 11;

double LateSpawnClock() { return 1000.0; }

// A generator whose first state fires and joins a formation and whose second state moves, with
// a weapon aimed at the object beside it.
NodeRecordFields GeneratorNode() {
    NodeRecordFields node = Node(kGeneratorUID, LevelNodeKind::NPCGenerator);
    node.name = u"Hive";
    node.definition = kNPCDefinition;
    node.generatorRecord = testsupport::GeneratorRecord(50).Data();
    // Steps lie four to a state, so indexes 0 and 1 below belong to state 0 and index 4 is the
    // first step of state 1.
    node.steps.emplace();
    (*node.steps)[0] = Step(AITypeCode(AIType::Fire), 1, 0, 1.0f, 3.0f);
    (*node.steps)[1] = Step(AITypeCode(AIType::Formation2), 300, 0);
    (*node.steps)[4] = Step(AITypeCode(AIType::MoveX), 0, 0);
    node.weaponSlots->definitions[0] = levelnodes::kWeaponDefinition;
    node.weaponSlots->targets[0] = kTargetUID;
    node.weaponSlots->attachTags[0] = 0;
    return node;
}

// Looks the generator up afresh on each call, because preparation makes a new one and clean-up
// deletes it.
class GeneratorNodes : public levelnodes::LevelNodes {
protected:
    NPCGenerator* Generator() const {
        const std::vector<CSystem*>& made = container.LevelSystems();
        // Null covers several failures at once: no level system, more than one, or a single one of
        // another type. The tests therefore assert on the result before using it.
        return made.size() == 1 ? dynamic_cast<NPCGenerator*>(made[0]) : nullptr;
    }
};

TEST_F(GeneratorNodes, AGeneratorTakesItsNodesSettingsAndATemplateOfItsFirstState) {
    Load({GeneratorNode(), Node(kTargetUID, LevelNodeKind::Object)});
    CModelInfo* info = GiveModelInfo(0);
    // The node's weapon mounts on tag 0, which exists only with at least one tag point. The count
    // has to be set before PrepareGame, when the weapon is given its mount.
    info->m_tagPointCount = 1;
    container.PrepareGame(false);

    NPCGenerator* generator = Generator();
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(NodeAt(0).hasRuntimeEntity, 1);
    EXPECT_EQ(generator->GetUID(), kGeneratorUID);
    EXPECT_EQ(std::u16string(generator->GetName()), u"Hive");
    EXPECT_TRUE(generator->IsActive());
    EXPECT_EQ(generator->GetLimits().maxActive, 6);
    EXPECT_EQ(generator->GetLimits().maxCanGenerate, 12);
    EXPECT_EQ(generator->GetSpawnPointCount(), 2);
    levelnodes::ExpectVector(generator->GetSpawnPoint(1), {-1, -2, -3});
    EXPECT_EQ(generator->GetNumActive(), 0);

    NPC* npc = generator->GetTemplate();
    ASSERT_NE(npc, nullptr);
    // Outside the manager's slots: never updated or drawn, and not among the level's entities.
    EXPECT_EQ(entities.FindEntityByUID(kGeneratorUID, true), nullptr);
    const std::vector<CEntity*>& listed = container.LevelEntities().Entities();
    EXPECT_EQ(std::find(listed.begin(), listed.end(), npc), listed.end());
    EXPECT_EQ(npc->GetActor(), nullptr);
    EXPECT_EQ(std::u16string(npc->GetName()), u"Hive");
    EXPECT_EQ(npc->GetModelInfo(), info);
    EXPECT_EQ(npc->Movement().GetState(0).steps[0].type, AITypeCode(AIType::Fire));
    EXPECT_EQ(npc->Movement().GetState(0).steps[1].type, AITypeCode(AIType::Formation2));
    // The node's MoveX step at index 4 belongs to state 1, and the template takes the steps of
    // state 0 alone.
    EXPECT_EQ(npc->Movement().GetState(1).steps[0].type, AITypeCode(AIType::None));
    // The steps are copied, not run: no interval drawn and no formation joined.
    EXPECT_FLOAT_EQ(npc->Movement().GetFireCountdown(1), 0.0f);
    // The formation step names UID 300, yet the template holds -1: joining would use up a slot for
    // an NPC that never plays.
    EXPECT_EQ(npc->Movement().GetFormationUID(), -1);

    auto* weapon = dynamic_cast<Weapon*>(npc->GetWeapon(0));
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->GetOwner(), npc);
    EXPECT_EQ(weapon->GetMountTag(), info->GetTagPoint(0));
    EXPECT_EQ(weapon->GetDefinition()->GetModel(), nullptr);
    EXPECT_EQ(weapon->GetDefinition()->GetWeaponSprite(), nullptr);
    // Level preparation aims the template's weapons as it aims every other.
    EXPECT_EQ(weapon->GetTarget(), Made<CEntity>(kTargetUID));
}

TEST_F(GeneratorNodes, PreparedAndCleanedUpTwiceLeavesNothingBehind) {
    Load({GeneratorNode(), Node(kTargetUID, LevelNodeKind::Object), Node(20, LevelNodeKind::NPC)});
    // The baseline is taken after Load and before any play, so what the map itself brings in is
    // not counted as left behind.
    const int32_t entitiesBefore = LiveEntities();
    const int32_t systemsBefore = systems.GetCount();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        container.PrepareGame(false);
        ASSERT_NE(Generator(), nullptr);
        EXPECT_GT(LiveEntities(), entitiesBefore);
        // The generator is the one system that preparation adds. The second round has to add
        // exactly one again, not find an old one still there.
        EXPECT_EQ(systems.GetCount(), systemsBefore + 1);
        container.CleanupGame();
        EXPECT_EQ(LiveEntities(), entitiesBefore);
        EXPECT_EQ(systems.GetCount(), systemsBefore);
        EXPECT_TRUE(container.LevelSystems().empty());
        EXPECT_EQ(g_pLevelSpawnLink, nullptr);
    }
}

TEST_F(GeneratorNodes, GeneratedNPCsJoinTheLevelAndGoWithIt) {
    // With the spawn clock fixed at 1000 the single Update below already finds a spawn due, so the
    // test need not wait in real time.
    g_SpawnClock = LateSpawnClock;
    Load({GeneratorNode()});
    container.PrepareGame(false);
    ASSERT_NE(Generator(), nullptr);
    // Counted after PrepareGame and before Update, so the difference is exactly what the generator
    // spawned.
    const size_t before = container.LevelEntities().Entities().size();
    Generator()->Update();
    ASSERT_GT(Generator()->GetNumGenerated(), 0);
    const std::vector<CEntity*>& listed = container.LevelEntities().Entities();
    ASSERT_EQ(listed.size(), before + static_cast<size_t>(Generator()->GetNumGenerated()));
    auto* clone = dynamic_cast<NPC*>(listed.back());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetGenerator(), Generator());

    // Saved now because CleanupGame destroys the clone, after which the pointer must not be
    // followed.
    const int32_t cloneUID = clone->GetUID();
    container.CleanupGame();
    EXPECT_EQ(entities.FindEntityByUID(cloneUID, true), nullptr);
}

TEST_F(GeneratorNodes, ATemplateWeaponDestroyedDuringPlayIsForgotten) {
    Load({GeneratorNode()});
    container.PrepareGame(false);
    ASSERT_NE(Generator(), nullptr);
    NPC* npc = Generator()->GetTemplate();
    ASSERT_NE(npc->GetWeapon(0), nullptr);
    // The weapon goes through the entity manager although its owner is outside the manager's
    // slots. The template still has to drop its pointer, or the clean-up would reach a destroyed
    // weapon.
    entities.DestroyEntity(npc->GetWeapon(0));
    EXPECT_EQ(npc->GetWeapon(0), nullptr);
    // The clean-up destroys the template's weapons; the one already gone is not destroyed again.
    container.CleanupGame();
    EXPECT_TRUE(container.LevelSystems().empty());
}

}  // namespace
