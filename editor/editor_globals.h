#pragma once
// The editor floor's globals: its rooms' tables over the flow's.
#include "editor/choosers/chooser_globals.h"
#include "flow/flow_globals.h"

// The flow's globals, then the editor's, back to their first values; nothing is deleted.
void ResetEditorGlobals();
