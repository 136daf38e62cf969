/*
 * Gives the game's globals values that differ from their start values, calls the reset once and
 * checks each of them again. The start values of the editor flag and the input device are captured
 * during static initialisation, while the other expectations are written out as null, zero, false
 * or the default clock. A new global that the reset covers needs a line both before and after the
 * call.
 */
#include "game/game_globals.h"

#include <gtest/gtest.h>

#include "engine/render/render_globals.h"
#include "platform/framework/timing.h"

namespace {

// Taken before any test runs: the values are constant-initialised, so these see them as at start.
const bool kStartEditorMode = EditorModeFlag;
const int32_t kStartInputDevice = InputDevice;

// Exists for its address, which differs from that of the default clock.
double StoppedClock() { return 4.0; }

TEST(GameGlobalsReset, PutsTheGamesAndTheEnginesGlobalsBackAsAtStart) {
    // The address of this int serves as a non-null value for each pointer. No object of those
    // types lives there, so the reset may clear the pointers but must not follow or delete them.
    int standIn = 0;
    g_pSecondSoundBank = reinterpret_cast<CSoundBank*>(&standIn);
    g_pCurrentLevelObjects = reinterpret_cast<LevelObjectLookup*>(&standIn);
    g_pParticleEmitterPool = reinterpret_cast<CParticleEmitterPool*>(&standIn);
    g_pGameState = reinterpret_cast<GameState*>(&standIn);
    g_pEventLog = reinterpret_cast<EventLogLink*>(&standIn);
    g_pGameCamera = reinterpret_cast<CCamera*>(&standIn);
    g_pHudLink = reinterpret_cast<HudLink*>(&standIn);
    g_pLevelLightLink = reinterpret_cast<LevelLightLink*>(&standIn);
    g_pEntityLibrary = reinterpret_cast<CEntityLibrary*>(&standIn);
    g_CurrentLevelRules.levelId = 4;
    g_CurrentLevelRules.chainTime = 2.5f;
    g_CurrentLevelRules.gravityOn = true;
    g_CurrentLevelRules.screenSpaceCollision = true;
    g_WeaponClock = &StoppedClock;
    // Derived from the captured start value, so it is a real change whichever way the flag starts.
    EditorModeFlag = !kStartEditorMode;
    InputDevice = kStartInputDevice + 1;
    FrameCounter = 9;
    DeviceResetGuard = 4;
    SkyBoxEnabled = true;
    ResetGameGlobals();
    EXPECT_EQ(g_pSecondSoundBank, nullptr);
    EXPECT_EQ(g_pCurrentLevelObjects, nullptr);
    EXPECT_EQ(g_pParticleEmitterPool, nullptr);
    EXPECT_EQ(g_pGameState, nullptr);
    EXPECT_EQ(g_pEventLog, nullptr);
    EXPECT_EQ(g_pGameCamera, nullptr);
    EXPECT_EQ(g_pHudLink, nullptr);
    EXPECT_EQ(g_pLevelLightLink, nullptr);
    EXPECT_EQ(g_pEntityLibrary, nullptr);
    EXPECT_EQ(g_CurrentLevelRules.levelId, 0);
    EXPECT_EQ(g_CurrentLevelRules.chainTime, 0.0f);
    EXPECT_FALSE(g_CurrentLevelRules.gravityOn);
    EXPECT_FALSE(g_CurrentLevelRules.screenSpaceCollision);
    EXPECT_EQ(g_WeaponClock, &framework::GetTime);
    EXPECT_EQ(EditorModeFlag, kStartEditorMode);
    EXPECT_EQ(InputDevice, kStartInputDevice);
    EXPECT_EQ(FrameCounter, 0);
    EXPECT_EQ(DeviceResetGuard, 0);
    EXPECT_FALSE(SkyBoxEnabled) << "the engine's too";
}

}  // namespace
