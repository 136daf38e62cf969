/*
 * Defines the game flow's globals from one list of names and first values. The same list drives
 * the definitions and ResetFlowGlobals, so the two cannot drift apart: a new global needs a row
 * there and an extern in the header.
 */
#include "flow/flow_globals.h"

#include "basics/globals_table.h"

// The project strings are made as a value rather than from an empty list, on which clang 14
// crashes for their nested arrays of strings.
#define FLOW_GLOBALS(X)                   \
    X(g_pBaseGame, {nullptr})             \
    X(g_EditorPages, {})                  \
    X(g_pEditorLink, {nullptr})           \
    X(g_pHUD, {nullptr})                  \
    X(GameTime, {0.0f})                   \
    X(AbsoluteTime, {0.0f})               \
    X(IsTimerPaused, {false})             \
    X(UserVolume, {0.75f})                \
    X(LevelEditorCurrent, {false})        \
    X(LevelCollisionChecks, {false})      \
    X(PostProcessUpscale, {1})            \
    X(g_pFrontEnd, {nullptr})             \
    X(g_pFrontEndGame, {nullptr})         \
    X(g_pGame, {nullptr})                 \
    X(g_pFrontEndPages, {nullptr})        \
    X(g_pLevelPlay, {nullptr})            \
    X(LevelMusicCue, {-1})                \
    X(CarriedLevelMusicCue, {-1})         \
    X(LevelMusicVoice, {-1})              \
    X(GameStarted, {false})               \
    X(CurrentLevel, {nullptr})            \
    X(g_ProjectList, {})                  \
    X(g_ProjectStrings, {ProjectStringTables()})

FLOW_GLOBALS(ZOVK_DEFINE_GLOBAL)

void ResetFlowGlobals() {
    // The game's globals below this floor are reset first. A pointer's owner must delete its
    // object before this call, or the last reference here is lost.
    ResetGameGlobals();
    FLOW_GLOBALS(ZOVK_RESET_GLOBAL)
}
