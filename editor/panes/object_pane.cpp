/*
 * Fills the pane of a selected object node. FillObjectPane hands the pane's description to
 * OpenNodePane, and BuildObjectRows, given there as the row builder, lays out a table of runs.
 * Those runs share one NodeRows, which carries the editor, the level, the opened node and the row
 * position, and the controls kept go into the object pane's record. The entity editor's pages are
 * built after the rows.
 */
#include "editor/panes/entity_editor_tail.h"
#include "editor/kit/node_pane_opening.h"
#include "editor/kit/node_pane_runs.h"
#include "editor/kit/node_pane_tabs.h"
#include "editor/panes/object_pane.h"
#include "editor/kit/pane_editor.h"
#include "engine/gui/gui_window.h"
#include "flow/level/new_level_editor.h"

namespace {

// An object has no separator or active area between its transform and its parent.
constexpr int32_t kParentGap = 50;

// The record is unnamed because this run keeps no control in it; the parameter is there to fit the
// table's add member.
void EffectsRun(NodeRows& at, ObjectPaneVariables&) {
    BuildNodeEffectsPane(at.editor, at.levels, at.opened.node, at.opened.skipEntityTail);
}

constexpr NodeRunsStyle kObjectRunsStyle{u"Object", nullptr, u"Object", nullptr, NodeHeader::kForClones};

constexpr NodeRun<ObjectPaneVariables> kObjectRuns[] = {
    {.add = node_runs::Head},
    {.step = PaneRows::kGroupStep, .add = node_runs::Transform},
    {.add = EffectsRun},
    {.step = kParentGap, .add = node_runs::Parent},
    {.step = PaneRows::kGroupStep, .add = node_runs::Visibility},
};

void BuildObjectRows(PaneEditor& editor, CNewLevelEditor& levels, const OpenedNode& opened) {
    CDXWindow* window = editor.windows.NodePaneWindow;
    ObjectPaneVariables& v = ObjectPaneRecord();
    // The record outlives one build, so the pointers of the previous build go before a run can
    // write new ones.
    v.Forget();
    NodeRows at{editor, levels, opened, kObjectRunsStyle,
                PaneRows(window, u"Object", NodePaneTopOffset(window, opened.clone, opened.instance))};
    AddNodeRuns<ObjectPaneVariables>(at, kObjectRuns, v);
    // A clone gets its rows but not these pages, even when the caller passed skipEntityTail as
    // false.
    if (!opened.skipEntityTail && !opened.clone) {
        RunEntityEditorTail(editor, levels, opened.node,
                            {EntityPage::Model, EntityPage::Sprite, EntityPage::Material, EntityPage::Collision,
                             EntityPage::Physics, EntityPage::Tag});
    }
}

constexpr NodePaneKind kObjectPane{.traceLabel = "FillObjectPane",
                                   .cloneTabsFirst = true,
                                   .cloneTabsAfter = true,
                                   .instanceTabsFirst = false,
                                   .buildRows = BuildObjectRows};

}  // namespace

void FillObjectPane(PaneEditor& editor, CNewLevelEditor& levels, bool skipEntityTail) {
    OpenNodePane(editor, levels, kObjectPane, skipEntityTail);
}
