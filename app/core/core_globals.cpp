/*
 * Defines the error log pointer and nulls it on reset.
 */
#include "app/core/core_globals.h"

#include "app/core/globals_table.h"

#define CORE_GLOBALS(X) X(g_pErrorLog, {nullptr})

CORE_GLOBALS(ZOVK_DEFINE_GLOBAL)

void ResetCoreGlobals() { CORE_GLOBALS(ZOVK_RESET_GLOBAL) }
