/*
 * One list both defines and resets the globals, so an entry added here gets both.
 */
#include "engine/models/models_globals.h"

#include "basics/globals_table.h"

#define MODELS_GLOBALS(X)      \
    X(g_pMeshCache, {nullptr}) \
    X(g_SkinningPalette, {})   \
    X(g_ModelRenderState, {})

MODELS_GLOBALS(ZOVK_DEFINE_GLOBAL)

void ResetModelsGlobals() { MODELS_GLOBALS(ZOVK_RESET_GLOBAL) }
