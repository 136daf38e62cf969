/*
 * A single list of names and first values serves both to define the globals and to reset them.
 */
#include "engine/gui/gui_globals.h"

#include "basics/globals_table.h"

#define GUI_GLOBALS(X)             \
    X(g_pDXGUIManager, {nullptr})     \
    X(ShowAnglesInDegrees, {1})       \
    X(g_pToolkitAssetLink, {nullptr}) \
    X(g_GuiInputSource, {})

GUI_GLOBALS(ZOVK_DEFINE_GLOBAL)

void ResetGuiGlobals() { GUI_GLOBALS(ZOVK_RESET_GLOBAL) }
