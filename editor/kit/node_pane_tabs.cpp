/*
 * Removes property tabs by kind of node and works out the room the tab strip takes above the rows.
 */
#include "editor/kit/node_pane_tabs.h"

#include "engine/gui/gui_window.h"
#include "engine/gui/tab_strip.h"

int32_t NodePaneTopOffset(const CDXWindow* window, bool clone, bool libraryInstance) {
    if (!window || !window->GetTabStrip() || clone) return 0;
    // The halving comes before the 5 is added: a height of 40 would give 25.
    return libraryInstance ? CDXTabStrip::kStripHeight / 2 + 5 : CDXTabStrip::kStripHeight;
}

void RemoveNodeTabs(const PaneWindows& windows) {
    // Counts through the ids, both ends included, so they must stay consecutive.
    for (int32_t tab = kSpriteOrModelTab; tab <= kLastPropertyTab; ++tab) CDXWindow::RemoveTab(windows.PropertyTabs, tab);
}

void RemoveNodeTabsAndHideStrip(const PaneWindows& windows) {
    RemoveNodeTabs(windows);
    if (windows.PropertyTabs) windows.PropertyTabs->SetBarHidden(true);
}

void RemoveLibraryInstanceTabs(const PaneWindows& windows) {
    for (const int tab : {kSpriteOrModelTab, kMaterialTab, kCollisionsTab, kPhysicsTab, kTagsTab, kEffectsTab}) {
        CDXWindow::RemoveTab(windows.PropertyTabs, tab);
    }
}
