#include "editor/editor_globals.h"

#include "basics/globals_table.h"

#define EDITOR_GLOBALS(X)         \
    X(g_pPopupGrid, {nullptr})    \
    X(g_pPopupSelector, {nullptr})

EDITOR_GLOBALS(ZOVK_DEFINE_GLOBAL)

void ResetEditorGlobals() {
    ResetFlowGlobals();
    EDITOR_GLOBALS(ZOVK_RESET_GLOBAL)
}
