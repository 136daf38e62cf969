/*
 * Defines the published camera pointers and resets them from one list, so both cover the same set.
 */
#include "engine/camera/camera_globals.h"

#include "basics/globals_table.h"

#define CAMERA_GLOBALS(X)             \
    X(g_pCameraPosition, {nullptr})   \
    X(g_pCameraDirection, {nullptr})  \
    X(g_pCameraLookVector, {nullptr}) \
    X(g_pCameraTarget, {nullptr})

CAMERA_GLOBALS(ZOVK_DEFINE_GLOBAL)

void ResetCameraGlobals() { CAMERA_GLOBALS(ZOVK_RESET_GLOBAL) }
