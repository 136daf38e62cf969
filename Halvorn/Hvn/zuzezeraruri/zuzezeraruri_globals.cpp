/*
 * Defines the toolkit's globals and resets them from one table, so both use the same values; the
 * reset also installs a default-constructed input source.
 */
#include "Halvorn/Hvn/zuzezeraruri/zuzezeraruri_globals.h"

#include "Halvorn/Hvn/zuzezeraruri/gui_input.h"
#include "app/core/globals_table.h"

#define ZUZEZERARURI_GLOBALS(X)          \
    X(g_pDXGUIManager, {nullptr})        \
    X(ShowAnglesInDegrees, {1})          \
    X(g_pToolkitAssetLink, {nullptr})

ZUZEZERARURI_GLOBALS(ZOVK_DEFINE_GLOBAL)

void ResetZuzezeraruriGlobals() {
    ZUZEZERARURI_GLOBALS(ZOVK_RESET_GLOBAL)
    SetGuiInputSource({});
}
