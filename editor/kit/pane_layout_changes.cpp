/*
 * Polls groups of pane windows for their layout-changed flag and clears it while reading, so of
 * two calls in a row only the first reports a given change.
 */
#include "editor/kit/pane_layout_changes.h"

#include <initializer_list>

#include "engine/gui/gui_window.h"

namespace {

// Every window's flag is taken, so one change rebuilds once.
bool TakeAny(std::initializer_list<CDXWindow*> windows) {
    bool changed = false;
    for (CDXWindow* window : windows) {
        // Null windows count as unchanged, so this also works before the windows are made.
        if (!window || !window->IsLayoutChanged()) continue;
        window->SetLayoutChanged(false);
        changed = true;
    }
    return changed;
}

}  // namespace

bool TakeNodeLayoutChange(const PaneWindows& windows) {
    return TakeAny({windows.NodePaneWindow, windows.SpritePage, windows.ModelPage, windows.MaterialPage,
                    windows.CollisionsPage, windows.PhysicsPage, windows.TagsPage, windows.ActionsPage,
                    windows.EffectsPage, windows.AIPage});
}

bool TakeElementLayoutChange(const PaneWindows& windows) { return TakeAny({windows.ElementPaneWindow}); }
