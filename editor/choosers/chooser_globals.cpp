/*
 * One macro list serves both to define the choosers' globals and to reset them.
 */
#include "editor/choosers/chooser_globals.h"

#include "basics/globals_table.h"

#define CHOOSER_GLOBALS(X)        \
    X(g_pPopupGrid, {nullptr})    \
    X(g_pPopupSelector, {nullptr})

CHOOSER_GLOBALS(ZOVK_DEFINE_GLOBAL)

void ResetChooserGlobals() { CHOOSER_GLOBALS(ZOVK_RESET_GLOBAL) }
