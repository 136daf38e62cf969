/*
 * Checks that one call to ResetFlowGlobals restores the globals of the flow and also those of the
 * game and engine below it. The test gives every global a value unlike its start value, resets,
 * and compares each one.
 */
#include "flow/flow_globals.h"

#include <gtest/gtest.h>

#include "engine/render/render_globals.h"
#include "game/game_globals.h"

namespace {

// Taken before any test runs: the values are constant-initialised, so these see them as at start.
const float kStartUserVolume = UserVolume;

TEST(FlowGlobalsReset, PutsTheFlowsGlobalsAndThoseOfTheFloorsBelowBackAsAtStart) {
    // Its address serves as a non-null value for pointers of unrelated types. The reset may
    // therefore only null these pointers; deleting or following one would act on a plain int on
    // the stack.
    int standIn = 0;
    g_pBaseGame = reinterpret_cast<CBaseGame*>(&standIn);
    g_pHUD = reinterpret_cast<CHUD*>(&standIn);
    g_pGame = reinterpret_cast<CGame*>(&standIn);
    g_pFrontEndPages = reinterpret_cast<FrontEndPages*>(&standIn);
    g_pLevelPlay = reinterpret_cast<LevelPlay*>(&standIn);
    g_EditorPages.current = 3;
    GameTime = 2.0f;
    IsTimerPaused = true;
    UserVolume = 0.1f;
    // The start value of all three is -1, not 0, so clearing them to zero would fail the test.
    LevelMusicCue = CarriedLevelMusicCue = LevelMusicVoice = 4;
    GameStarted = true;
    g_ProjectList.push_back(u"Racer");
    g_ProjectStrings.fontCount = 2;
    g_pGameState = reinterpret_cast<GameState*>(&standIn);
    SkyBoxEnabled = true;
    ResetFlowGlobals();
    EXPECT_EQ(g_pBaseGame, nullptr);
    EXPECT_EQ(g_pHUD, nullptr);
    EXPECT_EQ(g_pGame, nullptr);
    EXPECT_EQ(g_pFrontEndPages, nullptr);
    EXPECT_EQ(g_pLevelPlay, nullptr);
    EXPECT_EQ(g_EditorPages.current, 0);
    EXPECT_EQ(GameTime, 0.0f);
    EXPECT_FALSE(IsTimerPaused);
    EXPECT_EQ(UserVolume, kStartUserVolume);
    EXPECT_EQ(LevelMusicCue, -1);
    EXPECT_EQ(CarriedLevelMusicCue, -1);
    EXPECT_EQ(LevelMusicVoice, -1);
    EXPECT_FALSE(GameStarted);
    EXPECT_TRUE(g_ProjectList.empty());
    EXPECT_EQ(g_ProjectStrings.fontCount, 0);
    EXPECT_EQ(g_pGameState, nullptr) << "the game objects' too";
    EXPECT_FALSE(SkyBoxEnabled) << "the engine's too";
}

}  // namespace
