#include "editor/kit/node_pane_opening.h"

#include "basics/error_context.h"
#include "editor/kit/node_pane_rows.h"
#include "editor/kit/node_pane_tabs.h"
#include "editor/kit/pane_editor.h"
#include "flow/level/new_level_editor.h"

ZOVK_TRACE_SOURCE("newleveleditornodes");

void OpenNodePane(PaneEditor& editor, CNewLevelEditor& levels, const NodePaneKind& kind, bool skipEntityTail) {
    if (levels.GetSelectedNode() == -1) return;
    ZOVK_TRY("OpenNodePane");
    ZOVK_STEP("%s", kind.traceLabel);
    const bool clone = levels.IsSelectedNodeAClone();
    const bool instance = !clone && levels.IsSelectedNodeALibraryItemInstance();
    if (clone && kind.cloneTabsFirst) RemoveNodeTabsAndHideStrip(editor.windows);
    if (instance && kind.instanceTabsFirst) RemoveLibraryInstanceTabs(editor.windows);
    LevelNode* node = levels.GetSelectedMapElement();
    if (!node) return;
    {
        PaneWindowRebuild rebuild(editor.windows.NodePaneWindow);
        kind.buildRows(editor, levels, {*node, clone, instance, skipEntityTail});
    }
    if (clone && kind.cloneTabsAfter) RemoveNodeTabs(editor.windows);
    ZOVK_END_TRY()
}

NodeHeadControls AddNodeHeadRows(PaneRows& rows, CNewLevelEditor& levels, const OpenedNode& opened,
                                 bool cloneHeader, const char16_t* libraryHelpGroup) {
    if (cloneHeader && opened.clone) AddCloneHeader(rows, levels.GetCurrentLevel(), opened.node);
    NodeHeadControls controls;
    controls.name = AddNameRow(rows, opened.node);
    if (opened.instance) {
        rows.Step(PaneRows::kGroupStep);
        controls.library = AddLibraryRow(rows, opened.node, libraryHelpGroup);
    }
    return controls;
}
