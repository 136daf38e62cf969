/*
 * Opens the selected node's pane in a fixed order: the tabs that must go first, then the rows
 * inside a window rebuild, then a clone's late tab removal.
 */
#include "editor/kit/node_pane_opening.h"

#include "basics/error_context.h"
#include "editor/kit/node_pane_tabs.h"
#include "editor/kit/pane_editor.h"
#include "editor/kit/pane_rows.h"
#include "flow/level/new_level_editor.h"

ZOVK_TRACE_SOURCE("newleveleditornodes");

void OpenNodePane(PaneEditor& editor, CNewLevelEditor& levels, const NodePaneKind& kind, bool skipEntityTail) {
    if (levels.GetSelectedNode() == -1) return;
    ZOVK_TRY("OpenNodePane");
    ZOVK_STEP("%s", kind.traceLabel);
    const bool clone = levels.IsSelectedNodeAClone();
    // A clone never counts as an instance, so at most one of the two removals below runs.
    const bool instance = !clone && levels.IsSelectedNodeALibraryItemInstance();
    if (clone && kind.cloneTabsFirst) RemoveNodeTabsAndHideStrip(editor.windows);
    if (instance && kind.instanceTabsFirst) RemoveLibraryInstanceTabs(editor.windows);
    LevelNode* node = levels.GetSelectedMapElement();
    if (!node) return;
    {
        // The inner scope ends the rebuild before the late tab removal.
        PaneWindowRebuild rebuild(editor.windows.NodePaneWindow);
        kind.buildRows(editor, levels, {*node, clone, instance, skipEntityTail});
    }
    if (clone && kind.cloneTabsAfter) RemoveNodeTabs(editor.windows);
    ZOVK_END_TRY()
}
