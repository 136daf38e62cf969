/*
 * Follows a loaded map into play and back. PrepareGame builds the physics scene, the emitter pool
 * and the entities of one level, CleanupLevel and PrepareLevel exchange that level for another,
 * and CleanupGame takes everything down and puts back what play changed in systems and camera
 * shots. The fixture publishes its managers through globals, creates the physics SDK and loads a
 * map of two levels. CurrentLevel is the level being played and GetCurrentLevel the container's
 * own choice; the two can differ, and several tests rest on that.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera_shot.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/physics/physics_globals.h"
#include "flow/flow_globals.h"
#include "flow/level/new_level_editor.h"
#include "flow/editor_link/editor_page.h"
#include "game/behaviours/behaviour_manager.h"
#include "game/entities/entity.h"
#include "game/entities/entity_kind.h"
#include "game/entities/entity_kinds.h"
#include "game/entities/entity_manager.h"
#include "game/particles/particle_emitter_pool.h"
#include "game/systems/spline.h"
#include "game/systems/timer.h"
#include "platform/physics/sdk.h"
#include "tests/flow/level/level_container_fixture.h"
#include "tests/support/level_map_writer.h"

namespace {

using testsupport::LevelMapFields;
using testsupport::LevelRecordFields;
using testsupport::NodeRecordFields;

NodeRecordFields Node(int32_t uid, int32_t kind) {
    NodeRecordFields node;
    node.uid = uid;
    node.kind = kind;
    node.parentUID = -1;
    return node;
}

// Level 1 holds a scenery node, an object node and a player node; level 2 one object node.
LevelMapFields TwoLevels() {
    LevelMapFields map;
    map.levels.clear();
    LevelRecordFields first;
    first.id = 1;
    first.nodes = {Node(10, 1), Node(11, 4), Node(12, 2)};
    LevelRecordFields second;
    second.id = 2;
    second.nodes = {Node(20, 4)};
    map.levels = {first, second};
    return map;
}

class PlayPreparation : public levels::LevelContainer {
protected:
    // The managers and the SDK have to be in place before a test calls PrepareGame, which creates
    // entities and a physics scene through them. A failed assertion here makes GoogleTest skip the
    // test body.
    void SetUp() override {
        LevelContainer::SetUp();
        g_pEntityManager = &entities;
        g_pBehaviourManager = &behaviours;
        PhysicsSDK = physics::CreateSDK(physics::kSDKVersion, {});
        Load(testsupport::LevelMapFile(TwoLevels()));
        ASSERT_EQ(container.GetLevelCount(), 2);
    }
    // The order matters: CleanupGame releases the scene while its SDK still exists, and only then
    // does the SDK go. Tests that have already cleaned up come through here too, so CleanupGame
    // has to bear being called twice.
    void TearDown() override {
        container.CleanupGame();
        physics::ReleaseSDK(PhysicsSDK);
        LevelContainer::TearDown();
    }

    int32_t LiveEntities() const {
        int32_t count = 0;
        // Slots can be empty, so the filled ones are counted rather than taking the slot count.
        for (int32_t slot = 0; slot < entities.GetSlotCount(); ++slot) count += entities.GetEntity(slot) ? 1 : 0;
        return count;
    }
    void ExpectOutOfPlay() const {
        EXPECT_EQ(CurrentLevel, nullptr);
        EXPECT_EQ(PhysicsScene, nullptr);
        EXPECT_EQ(PhysicsSDK->SceneCount(), 0u);
        EXPECT_EQ(CollisionRenderTarget, nullptr);
        EXPECT_EQ(g_pParticleEmitterPool, nullptr);
        EXPECT_EQ(LiveEntities(), 0);
        EXPECT_TRUE(container.LevelEntities().Entities().empty());
        // All levels are searched, not just the last one played, because the marks of an earlier
        // level stay set until the game ends.
        for (int32_t k = 0; k < container.GetLevelCount(); ++k) {
            for (const LevelNode& node : container.GetLevelMap(k)->m_nodes) EXPECT_EQ(node.hasRuntimeEntity, 0);
        }
    }

    // The globals point at these two. As members they last through TearDown, where CleanupGame
    // still needs them.
    CEntityManager entities{GameEntityKinds()};
    CBehaviourManager behaviours;
};

TEST_F(PlayPreparation, PlaysTheFirstLevelAndLeavesTheContainersOwnCurrentLevel) {
    // Loading leaves the container on the last level read, index 1, so playing level 0 makes the
    // two notions of a current level differ.
    ASSERT_EQ(container.GetCurrentLevel(), container.GetLevelMap(1));
    container.PrepareGame(false);
    EXPECT_EQ(CurrentLevel, container.GetLevelMap(0));
    EXPECT_EQ(container.GetCurrentLevel(), container.GetLevelMap(1));
    // The index follows the level being played, unlike GetCurrentLevel, which still gives level 1.
    EXPECT_EQ(container.GetCurrentLevelIndex(), 0);

    const size_t game = log.find("Preparing the Game\n");
    const size_t level = log.find("Preparing Level\n");
    const size_t prepared = log.find("Level Prepared\n");
    ASSERT_NE(game, std::string::npos) << log;
    EXPECT_LT(game, level);
    EXPECT_LT(level, prepared);
    EXPECT_LT(prepared, log.find("Game Prepared\n"));
}

// Each frame of play updates, draws and lights the level being played, whose entities are the
// ones made; out of play the container's own current level is the one.
TEST_F(PlayPreparation, TheFramesOfPlayFollowTheLevelBeingPlayed) {
    // LevelContainerCurrentLevel is given no container, so the test puts its own in the level
    // editor's page slot. The slot is emptied at the end because the container does not outlive
    // the test.
    g_EditorPages.pages[kLevelEditorPage] = &container;
    container.PrepareGame(false);
    EXPECT_EQ(LevelContainerCurrentLevel(), container.GetLevelMap(0));
    container.CleanupGame();
    EXPECT_EQ(LevelContainerCurrentLevel(), container.GetLevelMap(1));
    g_EditorPages.pages[kLevelEditorPage] = nullptr;
}

TEST_F(PlayPreparation, SceneryAndObjectNodesBecomeEntitiesOfTheirKind) {
    container.PrepareGame(false);
    const std::vector<CEntity*>& made = container.LevelEntities().Entities();
    // The player node is built with the player and NPC nodes, not here.
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->GetKind(), static_cast<int32_t>(EntityKind::PlainEntity));
    EXPECT_EQ(made[0]->GetUID(), 10);
    EXPECT_EQ(made[1]->GetKind(), static_cast<int32_t>(EntityKind::Entity));
    EXPECT_EQ(made[1]->GetUID(), 11);
    EXPECT_TRUE(made[1]->IsActive());
    EXPECT_TRUE(made[1]->IsHidden());
    EXPECT_EQ(entities.FindEntityByUID(11, false), made[1]);
    const CLevelMap& level = *container.GetLevelMap(0);
    // The mark tells which nodes really got an entity: node 0 did, while node 2, the player, was
    // not built in this case and stays at 0.
    EXPECT_EQ(level.m_nodes[0].hasRuntimeEntity, 1);
    EXPECT_EQ(level.m_nodes[2].hasRuntimeEntity, 0);
    EXPECT_NE(g_pParticleEmitterPool, nullptr);
    EXPECT_EQ(g_pParticleEmitterPool->GetEntryCount(), kPooledEmitters);
    EXPECT_NE(CollisionRenderTarget, nullptr);
}

TEST_F(PlayPreparation, PreparedAndCleanedUpTwiceLeavesNothingBehind) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        container.PrepareGame(false);
        // Two entities and one scene are expected in both rounds, so anything left from the first
        // would raise the counts of the second.
        EXPECT_EQ(LiveEntities(), 2);
        EXPECT_EQ(PhysicsSDK->SceneCount(), 1u);
        container.CleanupGame();
        ExpectOutOfPlay();
    }
}

TEST_F(PlayPreparation, APreparationWithoutCleanUpStillLeavesOneScene) {
    container.PrepareGame(false);
    container.PrepareGame(false);
    // The second preparation has to clear away the first by itself; otherwise there would be two
    // scenes and four entities here.
    EXPECT_EQ(PhysicsSDK->SceneCount(), 1u);
    EXPECT_EQ(LiveEntities(), 2);
    container.CleanupGame();
    ExpectOutOfPlay();
}

TEST_F(PlayPreparation, ALevelChangeReplacesTheLevelsEntities) {
    container.PrepareGame(false);
    // Ends the level alone and not the game, which is why another level can be prepared straight
    // afterwards.
    container.CleanupLevel();
    EXPECT_EQ(LiveEntities(), 0);
    EXPECT_EQ(CurrentLevel, nullptr);
    // The argument is an index and not a level id: index 1 is the level with id 2, whose single
    // node has UID 20.
    container.PrepareLevel(1);
    EXPECT_EQ(CurrentLevel, container.GetLevelMap(1));
    ASSERT_EQ(container.LevelEntities().Entities().size(), 1u);
    EXPECT_EQ(container.LevelEntities().Entities()[0]->GetUID(), 20);
    // The marks stay for every level played until the game ends.
    EXPECT_EQ(container.GetLevelMap(0)->m_nodes[0].hasRuntimeEntity, 1);
    container.CleanupGame();
    ExpectOutOfPlay();
}

TEST_F(PlayPreparation, AnEntityDestroyedDuringPlayLeavesTheLevelsList) {
    container.PrepareGame(false);
    CEntity* object = container.LevelEntities().Entities()[1];
    entities.DestroyEntity(object);
    // The level's list has to drop the pointer at once. CleanupGame works on the level's entities
    // and would otherwise meet one that is already destroyed.
    ASSERT_EQ(container.LevelEntities().Entities().size(), 1u);
    EXPECT_EQ(container.LevelEntities().Entities()[0]->GetUID(), 10);
    container.CleanupGame();
    ExpectOutOfPlay();
}

TEST_F(PlayPreparation, ResetGamePlaysLevelZeroAgain) {
    // With true the container's own current level is played, here index 1; with false it is the
    // first level.
    container.PrepareGame(true);
    EXPECT_EQ(CurrentLevel, container.GetLevelMap(1));
    container.ResetGame();
    // The reset moves both notions of the current level to level 0, and the old scene is replaced,
    // not added to.
    EXPECT_EQ(container.GetCurrentLevel(), container.GetLevelMap(0));
    EXPECT_EQ(CurrentLevel, container.GetLevelMap(0));
    EXPECT_EQ(PhysicsSDK->SceneCount(), 1u);
}

TEST_F(PlayPreparation, GravityComesFromTheLevelOnlyWhenItsFlagIsSet) {
    struct Case {
        uint8_t flag;
        physics::Vec3 expected;
    };
    for (const Case& c : {Case{0, {0, 0, 0}}, Case{1, {0, -9.5f, 2}}}) {
        // A uint8_t would be streamed as a character, so it is cast to print as a number.
        SCOPED_TRACE(static_cast<int>(c.flag));
        CLevelMap& level = *container.GetLevelMap(0);
        level.m_settings.gravityOn = c.flag;
        // Set in both cases, so with the flag at 0 the expected zeros show that the level's vector
        // is ignored and not merely absent.
        level.m_settings.gravity = {0, -9.5f, 2};
        container.PrepareGame(false);
        ASSERT_NE(PhysicsScene, nullptr);
        EXPECT_FLOAT_EQ(PhysicsScene->Gravity().y, c.expected.y);
        EXPECT_FLOAT_EQ(PhysicsScene->Gravity().z, c.expected.z);
        container.CleanupGame();
    }
}

TEST_F(PlayPreparation, TheGroundPlaneIsOneActorWhenSwitchedOn) {
    for (uint8_t on : {0, 1}) {
        SCOPED_TRACE(static_cast<int>(on));
        container.GetLevelMap(0)->m_settings.groundPlane = on;
        container.GetLevelMap(0)->m_settings.groundPlaneAxis = 7;
        container.PrepareGame(false);
        ASSERT_NE(PhysicsScene, nullptr);
        // Neither level node adds an actor of its own here, so the count is the plane alone: 0
        // when off and 1 when on, even with an axis of 7.
        EXPECT_EQ(PhysicsScene->ActorCount(), on ? 1u : 0u);
        container.CleanupGame();
    }
}

TEST_F(PlayPreparation, WhatPlayChangesIsWrittenBackWhenTheGameEnds) {
    auto* timer = static_cast<Timer*>(systems.CreateSystem(static_cast<int32_t>(SystemType::Timer)));
    ASSERT_NE(timer, nullptr);
    timer->SetUID(300);
    // Given before PrepareGame, because the values kept for the end of the game are those found
    // when preparation runs.
    timer->SetTime(5.0f);
    auto* spline = static_cast<Spline*>(systems.CreateSystem(static_cast<int32_t>(SystemType::Spline)));
    ASSERT_NE(spline, nullptr);
    spline->SetUID(301);
    CCameraShot* shot = camera.AddCameraShot(400);
    shot->m_trackingDistance = 40.0f;

    container.PrepareGame(false);
    // Stands in for play changing the objects: 5 becomes 1 and 40 becomes 90, and the clean-up has
    // to undo both.
    timer->SetTime(1.0f);
    shot->m_trackingDistance = 90.0f;
    container.CleanupGame();

    EXPECT_FLOAT_EQ(timer->GetTime(), 5.0f);
    EXPECT_FLOAT_EQ(shot->m_trackingDistance, 40.0f);
    // The same object is still registered, so the old values were written into it and pointers
    // held elsewhere stay valid.
    EXPECT_EQ(systems.FindSystem(300), timer);
}

TEST_F(PlayPreparation, ACopyIsNotWrittenOntoASystemOfAnotherKindThatTookItsUID) {
    auto* timer = static_cast<Timer*>(systems.CreateSystem(static_cast<int32_t>(SystemType::Timer)));
    timer->SetUID(300);
    container.PrepareGame(false);
    // The timer's saved copy outlives the timer, and a spline now takes UID 300. Matching by UID
    // alone would write timer data onto a spline, so the type has to agree as well.
    systems.DeleteSystem(timer);
    CSystem* spline = systems.CreateSystem(static_cast<int32_t>(SystemType::Spline));
    spline->SetUID(300);
    container.CleanupGame();
    EXPECT_EQ(systems.FindSystem(300)->GetType(), static_cast<int32_t>(SystemType::Spline));
}

TEST_F(PlayPreparation, LevelBindingsAreClearedFromEveryObjectBeforeTheirRecordsGo) {
    container.PrepareGame(false);
    behaviours.Behaviours().push_back(BehaviourInstance{2, 10, 0, {}});
    // Created straight through the manager, so it is not in the level's own list and lives on
    // after CleanupLevel.
    CEntity* weapon = entities.CreateEntity(static_cast<int32_t>(EntityKind::Weapon));
    // The weapon points at a record inside the behaviour list. That pointer has to be cleared
    // before the list is emptied, or it would dangle on an object that survives the level.
    weapon->SetBehaviour(0, &behaviours.Behaviours().back());
    container.CleanupLevel();
    container.PrepareLevel(0);
    EXPECT_EQ(weapon->GetBehaviour(0), nullptr);
    EXPECT_TRUE(behaviours.Behaviours().empty());
}

TEST_F(PlayPreparation, TheGameStateReadsTheLevelsFactsThroughItsInterface) {
    ASSERT_EQ(g_pLevelPlay, &container);
    const LevelFacts* facts = g_pLevelPlay->GetLevelFacts(1);
    ASSERT_NE(facts, nullptr);
    EXPECT_EQ(facts->levelId, 2);
    EXPECT_EQ(facts->name, u"Caverns");
    EXPECT_EQ(facts->musicCue, 12);
    EXPECT_EQ(facts->startPage, 5);
    // Two levels make 0 and 1 the valid indexes, so 2 and -1 both give null.
    EXPECT_EQ(g_pLevelPlay->GetLevelFacts(2), nullptr);
    EXPECT_EQ(g_pLevelPlay->GetLevelFacts(-1), nullptr);
    CSystem* generator = nullptr;
    container.PrepareGame(false);
    EXPECT_TRUE(g_pLevelPlay->FindNode(11, generator));
    // Node 20 exists in the map but in the other level: the search covers only the level being
    // played.
    EXPECT_FALSE(g_pLevelPlay->FindNode(20, generator));
}

TEST_F(PlayPreparation, ANullLevelIsReported) {
    // A null pointer selects the overload taking a level, not the one taking an index.
    container.PrepareLevel(nullptr);
    container.PrepareLevelBehaviours(nullptr);
    EXPECT_NE(log.find("Preparing Level\nError: No level found.\n"), std::string::npos) << log;
    // The second search starts one character past the first match, so it succeeds only if the
    // behaviours call logged the error too.
    EXPECT_NE(log.find("Error: No level found.\n", log.find("Error: No level found.\n") + 1), std::string::npos) << log;
    EXPECT_EQ(log.find("Level Prepared"), std::string::npos);
}

}  // namespace
