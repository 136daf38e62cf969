/*
 * One list of names and first values drives both the definitions and the reset, so a global added
 * there gets both.
 */
#include "engine/input/input_globals.h"

#include "basics/globals_table.h"

#define INPUT_GLOBALS(X)          \
    X(g_pInputManager, {nullptr}) \
    X(g_MouseState, {})           \
    X(g_PendingMouseState, {})    \
    X(g_TouchSlots, {})           \
    X(g_TiltValues, {})           \
    X(g_TiltInUse, {false})       \
    X(g_pGetTiltValues, {nullptr})

INPUT_GLOBALS(ZOVK_DEFINE_GLOBAL)

void ResetInputGlobals() { INPUT_GLOBALS(ZOVK_RESET_GLOBAL) }
