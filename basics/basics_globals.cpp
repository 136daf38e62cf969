#include "basics/basics_globals.h"

#include "basics/globals_table.h"
#include "platform/os/contained_folders.h"

#define BASICS_GLOBALS(X)     \
    X(g_pErrorLog, {nullptr}) \
    X(g_AssetFolderPaths, {}) \
    X(g_FrameTimeSource, {nullptr})

BASICS_GLOBALS(ZOVK_DEFINE_GLOBAL)

void ResetBasicsGlobals() {
    BASICS_GLOBALS(ZOVK_RESET_GLOBAL)
    // The platform keeps a copy of the asset folders; it goes with them.
    os::SetContainedFolders({});
}
