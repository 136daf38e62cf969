#include "engine/gui/gui_globals.h"

#include "basics/globals_table.h"
#include "engine/gui/gui_input.h"

#define GUI_GLOBALS(X)          \
    X(g_pDXGUIManager, {nullptr})        \
    X(ShowAnglesInDegrees, {1})          \
    X(g_pToolkitAssetLink, {nullptr})

GUI_GLOBALS(ZOVK_DEFINE_GLOBAL)

void ResetGuiGlobals() {
    GUI_GLOBALS(ZOVK_RESET_GLOBAL)
    SetGuiInputSource({});
}
