/*
 * Puts the flow's globals back first, then the choosers' own.
 */
#include "editor/editor_globals.h"

void ResetEditorGlobals() {
    ResetFlowGlobals();
    ResetChooserGlobals();
}
