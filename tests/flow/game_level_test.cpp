/*
 * Checks how the game moves between levels, what a player takes along, when a level counts as
 * complete and how objects are switched by UID. The tests drive the game object directly and read
 * the outcome from it, from the players and from levels, the level container whose contents they
 * set themselves. NextLevel gives true when the game is complete and false when it goes on.
 * Preparing a level can replace the player, so references taken before a level change may no
 * longer hold.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/graphics/graphics_globals.h"
#include "flow/game_light.h"
#include "flow/game_light_manager.h"
#include "game/definitions/upgrade.h"
#include "tests/flow/game_world.h"

namespace {

using gameworld::Mode;

class GameLevels : public gameworld::GameWorld {
protected:
    // Level preparation gives the new level a fresh player 1, as the level container does.
    void FreshPlayerOnPrepare() {
        // The old player is destroyed here, so the score and lives found on the new one were
        // carried over by the game.
        levels.onPrepare = [this](int32_t) {
            g_pEntityManager->DestroyAll();
            AddPlayer(1, 0, 3);
        };
    }
};

TEST_F(GameLevels, ASetNextLevelSteersTheChangesThatFollow) {
    levels.Make(7);
    game.level = 1;
    // Counting up from 1 would give 2; the set number 4 wins, and the next change counts on from
    // it to 5.
    game.nextLevel = 4;
    EXPECT_FALSE(game.NextLevel());
    EXPECT_EQ(game.level, 4);
    EXPECT_EQ(levels.current, 4);
    EXPECT_FALSE(game.NextLevel());
    EXPECT_EQ(game.level, 5);
    EXPECT_EQ(game.GetMode(), Mode(GameMode::LevelStart));
}

TEST_F(GameLevels, WithoutLevelsALevelChangeCompletesTheGameOrWrapsToNothing) {
    levels.Make(0);
    EXPECT_TRUE(game.NextLevel());
    EXPECT_EQ(game.GetMode(), Mode(GameMode::GameComplete));
    game.Reset();
    // With wrapping on and no levels, the number returns to 0 and no level is current; play must
    // then run without counting as complete.
    g_pBaseGame->Settings.WrapLevels = 1;
    EXPECT_FALSE(game.NextLevel());
    EXPECT_EQ(game.level, 0);
    EXPECT_EQ(levels.current, -1);
    game.SetMode(Mode(GameMode::Play));
    gameworld::GameWorld::Frames(3);
    EXPECT_FALSE(game.IsLevelComplete());
}

TEST_F(GameLevels, TheNewLevelsPlayerCarriesScoreAndLivesAndLosesALifeWhenItDied) {
    struct Case {
        int32_t health;
        int32_t unused;
        int32_t lives;
    };
    // Three lives stay 3 with health left, fall to 2 after a death, and stay 3 after a death when
    // Unused is 1.
    for (const Case& c : {Case{50, 0, 3}, Case{0, 0, 2}, Case{0, 1, 3}}) {
        g_pEntityManager->DestroyAll();
        game.level = 0;
        FreshPlayerOnPrepare();
        Player& player = AddPlayer(1, 700, 3);
        player.SetHealth(c.health, false);
        *IntProperty(player, u"Unused") = c.unused;
        game.NextLevel();
        Player* arrived = FindPlayerOne();
        ASSERT_NE(arrived, nullptr);
        EXPECT_EQ(arrived->GetScore(), 700);
        EXPECT_EQ(arrived->GetLives(), c.lives) << c.health << " " << c.unused;
    }
}

TEST_F(GameLevels, TheSaveOfALevelChangeHoldsTheNewLevelAndWhatThePlayerCarried) {
    FreshPlayerOnPrepare();
    AddPlayer(1, 640, 2).SetHealth(0, false);
    game.NextLevel();
    g_pEntityManager->DestroyAll();
    // These values differ from the saved ones (level 1, 640 points, 2 - 1 = 1 life), so a load
    // that did nothing would show.
    Player& later = AddPlayer(1, 0, 9);
    game.level = 0;
    game.LoadGame();
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(later.GetScore(), 640);
    // The life lost at the end of the last level is already taken.
    EXPECT_EQ(later.GetLives(), 1);
    EXPECT_EQ(later.GetHealth(), 100);
}

TEST_F(GameLevels, GoingToAnUnknownLevelPreparesTheFirstAndKeepsTheLevelNumber) {
    game.level = 2;
    levels.current = 2;
    // No level has the number 999, so the first is prepared while game.level stays 2; 101 leads to
    // index 1.
    game.GoToLevel(999);
    EXPECT_EQ(levels.current, 0);
    EXPECT_EQ(game.level, 2);
    EXPECT_EQ(std::u16string(game.levelName), u"Level 0");
    game.GoToLevel(101);
    EXPECT_EQ(levels.current, 1);
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(std::u16string(game.levelName), u"Level 1");

    levels.Make(0);
    levels.calls.clear();
    game.GoToLevel(101);
    EXPECT_EQ(levels.calls, std::vector<std::string>{"cleanup"});
}

class PlayerDefinitions : public UpgradeSource {
public:
    // The constructed player is released into m_definition, so this class owns it and frees it.
    PlayerDefinitions()
        : m_definition(
              static_cast<Player*>(g_pEntityManager->ConstructEntity(KindNumber(EntityKind::Player)).release())) {
        *IntProperty(*m_definition, u"Lives") = 5;
    }
    const Upgrade* FindUpgrade(int32_t) const override { return nullptr; }
    const Player* FindPlayerDefinition(int32_t id) const override { return id == 7 ? m_definition.get() : nullptr; }

private:
    std::unique_ptr<Player> m_definition;
};

// Only id 7 has a definition, so the third player, which was given none, keeps its 2 lives; it is
// also the one whose score is cleared.
TEST_F(GameLevels, RestartGivesEveryPlayerItsLivesBackButClearsOnlyTheLastScore) {
    PlayerDefinitions definitions;
    g_pUpgradeSource = &definitions;
    Player& first = AddPlayer(1, 300, 1);
    Player& second = AddPlayer(2, 400, 0);
    Player& undefined = AddPlayer(3, 500, 2);
    first.SetDefinitions(7, 7);
    second.SetDefinitions(7, 7);
    game.completionFlags = 3;
    game.Restart();
    EXPECT_EQ(first.GetLives(), 5);
    EXPECT_EQ(second.GetLives(), 5);
    EXPECT_EQ(undefined.GetLives(), 2);
    EXPECT_EQ(first.GetScore(), 300);
    EXPECT_EQ(second.GetScore(), 400);
    EXPECT_EQ(undefined.GetScore(), 0);
    EXPECT_EQ(game.completionFlags, 0);
}

// A mask of 0 doesn't count, or flags of -1 would complete a level that has no masks. Flags 5 and
// mask 6 share just the bit 4, not the whole mask; with {1, 2, 0} the second mask alone is enough.
TEST_F(GameLevels, TheLevelIsCompleteWhenOneMaskIsWhollySet) {
    struct Case {
        int32_t masks[3];
        int32_t flags;
        bool complete;
    };
    const Case cases[] = {
        {{0, 0, 0}, -1, false}, {{3, 0, 0}, 1, false}, {{3, 0, 0}, 3, true},
        {{0, 4, 0}, 4, true},   {{1, 2, 0}, 2, true},  {{6, 0, 0}, 5, false},
    };
    for (const Case& c : cases) {
        std::copy(std::begin(c.masks), std::end(c.masks), levels.levels[0].completionMasks);
        game.completionFlags = 0;
        game.SetCompletionFlags(c.flags);
        EXPECT_EQ(game.IsLevelComplete(), c.complete) << c.masks[0] << c.masks[1] << " " << c.flags;
    }
    levels.current = -1;
    EXPECT_FALSE(game.IsLevelComplete());
}

TEST_F(GameLevels, PlayEndsInLevelCompleteOnceTheLevelIsDone) {
    levels.levels[0].completionMasks[0] = kCompletedByClearing;
    levels.levels[0].clearedTime = 0.1f;
    game.SetMode(Mode(GameMode::Play));
    // Three frames are too short for the cleared time of 0.1; eight in all are enough.
    Frames(3);
    EXPECT_EQ(game.GetMode(), Mode(GameMode::Play));
    Frames(5);
    EXPECT_EQ(game.GetMode(), Mode(GameMode::LevelComplete));
    EXPECT_EQ(frontEnd.LastPage(), 18);

    game.Reset();
    levels.levels[0].completionMasks[0] = kCompletedByTimer;
    // The long cleared time rules out an end by clearing, so the single frame must end play
    // through levelComplete.
    levels.levels[0].clearedTime = 1000.0f;
    game.SetMode(Mode(GameMode::Play));
    game.levelComplete = 1;
    Frames(1);
    EXPECT_EQ(game.GetMode(), Mode(GameMode::LevelComplete));
}

TEST_F(GameLevels, SwitchingFindsEntitiesSystemsAndNodesAndLeavesTheDeadOff) {
    Player& dead = AddPlayer(1);
    dead.SetUID(50);
    dead.SetHealth(0, false);
    Player& alive = AddPlayer(2);
    alive.SetUID(51);
    alive.SetEnabled(false);
    CSystem* timer = g_pSystemManager->CreateSystem(static_cast<int32_t>(SystemType::Timer));
    timer->SetUID(60);
    timer->Activate();
    CSystem* nodeSystem = g_pSystemManager->CreateSystem(static_cast<int32_t>(SystemType::Timer));
    nodeSystem->SetUID(61);
    levels.nodes[70] = nodeSystem;
    levels.nodes[71] = nullptr;
    GameLightManager lights;
    g_pLightManager = &lights;
    GameLight* lamp = lights.CreateLight(80, 1, 1, 1, 1, kLightPoint, 10, 0);
    ASSERT_NE(lamp, nullptr);

    // The result tells whether the UID was found, not whether something changed: 50 is a dead
    // player that stays off and 71 a node without an object, yet both give true. UID 99 is unknown
    // and gives false.
    EXPECT_TRUE(game.SwitchObject(80, true));
    EXPECT_TRUE(lamp->IsEnabled());
    EXPECT_TRUE(game.SwitchObject(80, false));
    EXPECT_FALSE(lamp->IsEnabled());
    // The lookups that follow must also work without a light manager.
    g_pLightManager = nullptr;
    EXPECT_TRUE(game.SwitchObject(50, true));
    EXPECT_FALSE(dead.IsEnabled());
    EXPECT_TRUE(game.SwitchObject(51, true));
    EXPECT_TRUE(alive.IsEnabled());
    EXPECT_TRUE(game.SwitchObject(60, false));
    EXPECT_FALSE(timer->IsEnabled());
    EXPECT_TRUE(game.SwitchObject(70, false));
    EXPECT_FALSE(nodeSystem->IsEnabled());
    EXPECT_TRUE(game.SwitchObject(71, true));
    EXPECT_FALSE(game.SwitchObject(99, true));
    // Nodes are looked up through the current level; without one, 70 is no longer found.
    levels.current = -1;
    EXPECT_FALSE(game.SwitchObject(70, true));
}

TEST_F(GameLevels, StartingTheLevelAgainClearsBulletsAndCompletion) {
    CEntity* bullet = g_pEntityManager->CreateEntity(KindNumber(EntityKind::Bullet));
    bullet->Activate();
    game.completionFlags = 7;
    game.StartLevel(true);
    EXPECT_EQ(g_pEntityManager->GetEntity(0), nullptr);
    EXPECT_EQ(game.completionFlags, 0);
    // The whole list is compared, so a further noted call, such as the one for the formations,
    // would fail here.
    EXPECT_EQ(levels.calls, std::vector<std::string>{"waves"});
}

}  // namespace
