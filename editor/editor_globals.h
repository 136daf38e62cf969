#pragma once
// The editor floor's globals: the two chooser popups, each null until an opener makes it.
#include "flow/flow_globals.h"

class CPopupGrid;
class CPopupSelector;

extern CPopupGrid* g_pPopupGrid;
extern CPopupSelector* g_pPopupSelector;

// The flow's globals, then the editor's, back to their first values; nothing is deleted.
void ResetEditorGlobals();
