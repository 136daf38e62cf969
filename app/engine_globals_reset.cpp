/*
 * Resets five modules' globals in turn, core first, so the error log pointer is already null
 * during the other four.
 */
#include "app/engine_globals_reset.h"

#include "Halvorn/Hvn/ModelInfo/modelinfo_globals.h"
#include "Halvorn/Hvn/hvngfx/hvngfx_globals.h"
#include "Halvorn/Hvn/zuzezeraruri/zuzezeraruri_globals.h"
#include "app/app_globals.h"
#include "app/core/core_globals.h"

void ResetEngineGlobals() {
    ResetCoreGlobals();
    ResetAppGlobals();
    ResetHvngfxGlobals();
    ResetZuzezeraruriGlobals();
    ResetModelInfoGlobals();
}
