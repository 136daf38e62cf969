#pragma once
// How the level nodes' panes stand to the property grid's tab strip: where their rows start
// below it, and what a clone does to it.
#include <cstdint>

#include "editor/kit/pane_windows.h"

// The rows' offset below the window's top: the strip's height when the window is one of the
// strip's pages and the node is no clone, half of it and 5 for a library instance.
int32_t NodePaneTopOffset(const CDXWindow* window, bool clone, bool libraryInstance);
// Tabs 1 to 9 of the property grid removed, in ascending order.
void RemoveNodeTabs(const PaneWindows& windows);
// Those tabs removed and the strip hidden: the pages stop adding its height above their
// content, and nothing shows it again.
void RemoveNodeTabsAndHideStrip(const PaneWindows& windows);
// The tabs of the entity's own pages, which a library instance takes from its template.
void RemoveLibraryInstanceTabs(const PaneWindows& windows);
