#pragma once
// Whether a section of a pane's window opened or closed since the pane was built, taken so
// that the pane is built once again for it.
#include "editor/kit/pane_windows.h"

// Of the node pane window and the property grid's pages.
bool TakeNodeLayoutChange(const PaneWindows& windows);
// Of the map element's pane window.
bool TakeElementLayoutChange(const PaneWindows& windows);
