#include "basics/basics_globals.h"

#include "basics/globals_table.h"

#define BASICS_GLOBALS(X) X(g_pErrorLog, {nullptr})

BASICS_GLOBALS(ZOVK_DEFINE_GLOBAL)

void ResetBasicsGlobals() { BASICS_GLOBALS(ZOVK_RESET_GLOBAL) }
