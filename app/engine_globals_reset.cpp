#include "app/engine_globals_reset.h"

#include "Halvorn/Hvn/ModelInfo/modelinfo_globals.h"
#include "Halvorn/Hvn/hvngfx/hvngfx_globals.h"
#include "Halvorn/Hvn/zuzezeraruri/zuzezeraruri_globals.h"
#include "app/app_globals.h"

void ResetEngineGlobals() {
    ResetAppGlobals();
    ResetHvngfxGlobals();
    ResetZuzezeraruriGlobals();
    ResetModelInfoGlobals();
}
