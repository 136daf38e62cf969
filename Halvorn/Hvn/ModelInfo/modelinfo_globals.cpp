/*
 * One list of names and starting values feeds both the definitions and ResetModelInfoGlobals, so a
 * row added here reaches both.
 */
#include "Halvorn/Hvn/ModelInfo/modelinfo_globals.h"

#include "app/core/globals_table.h"

#define MODELINFO_GLOBALS(X)              \
    X(g_pModelInfoManager, {nullptr})     \
    X(g_SharedEffects, {})                \
    X(g_LightingEffectIndex, {-1})        \
    X(g_PostProcessEffectNames, {})

MODELINFO_GLOBALS(ZOVK_DEFINE_GLOBAL)

void ResetModelInfoGlobals() { MODELINFO_GLOBALS(ZOVK_RESET_GLOBAL) }
