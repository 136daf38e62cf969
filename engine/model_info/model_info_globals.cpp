/*
 * Defines the model-information globals and their reset from one list, so a global added there
 * gets its first value in both places.
 */
#include "engine/model_info/model_info_globals.h"

#include "basics/globals_table.h"

#define MODEL_INFO_GLOBALS(X)              \
    X(g_pModelInfoManager, {nullptr})     \
    X(g_SharedEffects, {})                \
    X(g_FreedHierarchies, {0})            \
    X(g_LightingEffectIndex, {-1})        \
    X(g_PostProcessEffectNames, {})

MODEL_INFO_GLOBALS(ZOVK_DEFINE_GLOBAL)

void ResetModelInfoGlobals() { MODEL_INFO_GLOBALS(ZOVK_RESET_GLOBAL) }
