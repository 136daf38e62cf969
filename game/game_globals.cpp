/*
 * Keeps the game objects' globals and their first values in one macro list, which is expanded once
 * to define them and once to reset them. Start-up and reset therefore cannot drift apart.
 */
#include "game/game_globals.h"

#include "basics/globals_table.h"
#include "engine/engine_globals_reset.h"
#include "game/kinds/input_map.h"
#include "platform/framework/timing.h"

// A global declared in the header needs a row here to be both defined and reset. The value keeps
// its braces, but braces do not shield a comma from the preprocessor, so two initialisers in one
// row would arrive as separate macro arguments. Both clocks start at framework::GetTime, so a
// reset also removes a clock that a test has put in.
#define GAME_GLOBALS(X)                              \
    X(g_pEntityManager, {nullptr})                   \
    X(g_pBehaviourManager, {nullptr})                \
    X(g_pSystemManager, {nullptr})                   \
    X(g_pVariableList, {nullptr})                    \
    X(g_pCurrentLevelObjects, {nullptr})             \
    X(g_InputMap, {})                                \
    X(InputDevice, {2})                              \
    X(g_pSoundBank, {nullptr})                       \
    X(g_pSecondSoundBank, {nullptr})                 \
    X(g_pParticleDefManager, {nullptr})              \
    X(g_pSecondParticleDefManager, {nullptr})        \
    X(g_pSharedParticleEmitter, {nullptr})           \
    X(g_pParticleEmitterPool, {nullptr})             \
    X(g_pGameState, {nullptr})                       \
    X(g_pEventLog, {nullptr})                        \
    X(g_pGameCamera, {nullptr})                      \
    X(g_pHudLink, {nullptr})                         \
    X(g_pLevelSpawnLink, {nullptr})                  \
    X(g_pLevelEntityLink, {nullptr})                 \
    X(g_pLevelLightLink, {nullptr})                  \
    X(g_WeaponClock, {&framework::GetTime})          \
    X(g_SpawnClock, {&framework::GetTime})           \
    X(g_CurrentLevelRules, {})                       \
    X(EditorModeFlag, {true})                        \
    X(DebugCollisionDrawing, {false})                \
    X(FrameCounter, {0})                             \
    X(DeviceResetGuard, {0})                         \
    X(g_GameVariableValues, {})                      \
    X(g_pUpgradeSource, {nullptr})                   \
    X(g_pGameDefinitions, {nullptr})                 \
    X(g_pSecondGameDefinitions, {nullptr})           \
    X(g_pEntityLibrary, {nullptr})

GAME_GLOBALS(ZOVK_DEFINE_GLOBAL)

void ResetGameGlobals() {
    // The engine's globals go back first, then each row of the list in order.
    ResetEngineGlobals();
    GAME_GLOBALS(ZOVK_RESET_GLOBAL)
}
