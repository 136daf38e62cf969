/*
 * Changes globals of the game and the engine, calls ResetGameGlobals once and checks that they
 * hold their start values again. Pointers must come back null and the music cue and voice numbers
 * -1, while EditorModeFlag and UserVolume are compared with copies taken during static
 * initialisation. A global added to the reset needs a line on both sides of the call: without the
 * first, the check could pass on a value that never changed.
 */
#include "flow/game_globals_reset.h"

#include <gtest/gtest.h>

#include "app/app_globals.h"
#include "flow/flow_globals.h"
#include "game/game_globals.h"
#include "game/sound_bank.h"

namespace {

// Taken before any test runs: the values are constant-initialised, so these see them as at start.
const bool kStartEditorMode = EditorModeFlag;
const float kStartUserVolume = UserVolume;

TEST(GameGlobalsReset, PutsTheGamesAndTheEnginesGlobalsBackAsAtStart) {
    CSoundBank bank;
    g_pSecondSoundBank = &bank;
    // One local object's address serves as a non-null value for unrelated pointer types. The reset
    // may only overwrite these pointers; deleting or following one would act on a stack object of
    // the wrong type.
    g_pCurrentLevelObjects = reinterpret_cast<LevelObjectLookup*>(&bank);
    g_pParticleEmitterPool = reinterpret_cast<CParticleEmitterPool*>(&bank);
    g_pSharedParticleEmitter = reinterpret_cast<ParticleEmitter*>(&bank);
    g_pBaseGame = reinterpret_cast<CBaseGame*>(&bank);
    g_pGameState = reinterpret_cast<GameState*>(&bank);
    g_pEventLog = reinterpret_cast<EventLog*>(&bank);
    g_pGameCamera = reinterpret_cast<CCamera*>(&bank);
    g_pHUD = reinterpret_cast<CHUD*>(&bank);
    g_pHudLink = reinterpret_cast<HudLink*>(&bank);
    g_pGameDefinitions = reinterpret_cast<CGameDefinitions*>(&bank);
    g_pSecondGameDefinitions = reinterpret_cast<CGameDefinitions*>(&bank);
    g_pEntityLibrary = reinterpret_cast<CEntityLibrary*>(&bank);
    g_CurrentLevelRules = {2.5f, true};
    // Negating the start value makes sure the flag differs, whichever way it starts.
    EditorModeFlag = !kStartEditorMode;
    g_EditorPages.current = 3;
    GameTime = 2.0f;
    IsTimerPaused = true;
    DeviceResetGuard = 4;
    UserVolume = 0.1f;
    SkyBoxEnabled = true;
    g_pGame = reinterpret_cast<CGame*>(&bank);
    g_pFrontEndPages = reinterpret_cast<FrontEndPages*>(&bank);
    g_pLevelPlay = reinterpret_cast<LevelPlay*>(&bank);
    // The value has to differ from -1, which is what the reset must bring back.
    LevelMusicCue = CarriedLevelMusicCue = LevelMusicVoice = 4;
    GameStarted = true;
    ResetGameGlobals();
    EXPECT_EQ(g_pSecondSoundBank, nullptr);
    EXPECT_EQ(g_pCurrentLevelObjects, nullptr);
    EXPECT_EQ(g_pParticleEmitterPool, nullptr);
    EXPECT_EQ(g_pSharedParticleEmitter, nullptr);
    EXPECT_EQ(g_pBaseGame, nullptr);
    EXPECT_EQ(g_pGameState, nullptr);
    EXPECT_EQ(g_pEventLog, nullptr);
    EXPECT_EQ(g_pGameCamera, nullptr);
    EXPECT_EQ(g_pHUD, nullptr);
    EXPECT_EQ(g_pHudLink, nullptr);
    EXPECT_EQ(g_pGameDefinitions, nullptr);
    EXPECT_EQ(g_pSecondGameDefinitions, nullptr);
    EXPECT_EQ(g_pEntityLibrary, nullptr);
    EXPECT_EQ(g_CurrentLevelRules.chainTime, 0.0f);
    EXPECT_FALSE(g_CurrentLevelRules.screenSpaceCollision);
    EXPECT_EQ(EditorModeFlag, kStartEditorMode);
    EXPECT_EQ(g_EditorPages.current, 0);
    EXPECT_EQ(GameTime, 0.0f);
    EXPECT_FALSE(IsTimerPaused);
    EXPECT_EQ(DeviceResetGuard, 0);
    EXPECT_EQ(UserVolume, kStartUserVolume);
    EXPECT_FALSE(SkyBoxEnabled) << "the engine's too";
    EXPECT_EQ(g_pGame, nullptr);
    EXPECT_EQ(g_pFrontEndPages, nullptr);
    EXPECT_EQ(g_pLevelPlay, nullptr);
    EXPECT_EQ(LevelMusicCue, -1);
    EXPECT_EQ(CarriedLevelMusicCue, -1);
    EXPECT_EQ(LevelMusicVoice, -1);
    EXPECT_FALSE(GameStarted);
}

}  // namespace
