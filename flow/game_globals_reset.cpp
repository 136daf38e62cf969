/*
 * Restores the engine's globals first and then those of the game and its flow by plain assignment,
 * so a global added later needs its own line here or its value carries over into the next run.
 */
#include "flow/game_globals_reset.h"

#include "app/engine_globals_reset.h"
#include "flow/flow_globals.h"
#include "game/game_globals.h"
#include "game/input_map.h"
#include "platform/framework/timing.h"

void ResetGameGlobals() {
    ResetEngineGlobals();
    g_pEntityManager = nullptr;
    g_pSystemManager = nullptr;
    g_pVariableList = nullptr;
    g_pCurrentLevelObjects = nullptr;
    g_InputMap = {};
    InputDevice = 2;
    g_pSoundBank = nullptr;
    g_pSecondSoundBank = nullptr;
    g_pParticleDefManager = nullptr;
    g_pSecondParticleDefManager = nullptr;
    g_pSharedParticleEmitter = nullptr;
    g_pParticleEmitterPool = nullptr;
    g_pGameState = nullptr;
    g_pEventLog = nullptr;
    g_pGameCamera = nullptr;
    g_pHudLink = nullptr;
    g_pLevelSpawnLink = nullptr;
    g_pLevelEntityLink = nullptr;
    g_pHUD = nullptr;
    g_CurrentLevelRules = {};
    // The clocks are function pointers and go back to the framework's time rather than to null, so
    // they can still be called after a reset.
    g_WeaponClock = &framework::GetTime;
    g_SpawnClock = &framework::GetTime;
    g_pBaseGame = nullptr;
    EditorModeFlag = true;
    DebugCollisionDrawing = false;
    g_GameVariableValues = {};
    g_pUpgradeSource = nullptr;
    g_pGameDefinitions = nullptr;
    g_pSecondGameDefinitions = nullptr;
    g_pEntityLibrary = nullptr;
    g_pBehaviourManager = nullptr;
    g_EditorPages = {};
    GameTime = 0.0f;
    AbsoluteTime = 0.0f;
    IsTimerPaused = false;
    FrameCount = 0;
    DeviceResetFrames = 0;
    UserVolume = 0.75f;
    LevelEditorCurrent = false;
    LevelCollisionChecks = false;
    PostProcessUpscale = 1;
    g_pFrontEnd = nullptr;
    g_pFrontEndGame = nullptr;
    g_pGame = nullptr;
    g_pFrontEndPages = nullptr;
    g_pLevelPlay = nullptr;
    // -1 stands for no cue. `CGame::SetLevelMusicForStart` starts a level's music directly only
    // when it finds exactly this value, so zero would not do.
    LevelMusicCue = -1;
    CarriedLevelMusicCue = -1;
    LevelMusicVoice = -1;
    GameStarted = false;
    CurrentLevel = nullptr;
}
