// The scenery node's pane: its name and placement and whether it shows; then the effects and
// entity-editor pages. Scenery has no definition, team, weapons, AI, active area or parent.
#include "basics/error_context.h"
#include "editor/panes/entity_editor_tail.h"
#include "editor/kit/node_pane_opening.h"
#include "editor/kit/node_pane_runs.h"
#include "editor/kit/node_pane_tabs.h"
#include "editor/panes/scenery_pane.h"
#include "editor/kit/pane_editor.h"
#include "engine/gui/gui_window.h"
#include "flow/level/new_level_editor.h"

ZOVK_TRACE_SOURCE("newleveleditornodes");

namespace {

constexpr const char16_t* kHelpGroup = u"Scenery";
// The visibility rows' help is filed under the pane's name in lower case.
constexpr const char16_t* kVisibilityHelpGroup = u"scenery";

void EffectsRun(NodeRows& at, SceneryPaneVariables&) {
    BuildNodeEffectsPane(at.editor, at.levels, at.opened.node, at.opened.skipEntityTail);
    ZOVK_TRACE("CNewLevelEditor::FillSceneryPane", "FillSceneryPane(Enabled)");
}

// Whatever the tab strip, the header stands on the first row and the name on the next.
constexpr NodeRunsStyle kSceneryRunsStyle{kHelpGroup, nullptr, kVisibilityHelpGroup, nullptr, NodeHeader::kRowKept};

constexpr NodeRun<SceneryPaneVariables> kSceneryRuns[] = {
    {.add = node_runs::Head},
    {.step = PaneRows::kGroupStep, .add = node_runs::Transform},
    {.add = EffectsRun},
    {.step = PaneRows::kGroupStep, .add = node_runs::Visibility},
};

void BuildSceneryRows(PaneEditor& editor, CNewLevelEditor& levels, const OpenedNode& opened) {
    SceneryPaneVariables& shown = SceneryPaneRecord();
    shown.Forget();
    NodeRows at{editor, levels, opened, kSceneryRunsStyle, PaneRows(editor.windows.NodePaneWindow, kHelpGroup)};
    AddNodeRuns<SceneryPaneVariables>(at, kSceneryRuns, shown);
    if (!opened.skipEntityTail && !opened.clone) {
        RunEntityEditorTail(editor, levels, opened.node,
                            {EntityPage::Collision, EntityPage::Model, EntityPage::Sprite, EntityPage::Material,
                             EntityPage::Physics, EntityPage::Tag});
    }
}

// A clone's tabs have gone before its rows, and nothing after them adds any.
constexpr NodePaneKind kSceneryPane{.traceLabel = "FillSceneryPane",
                                    .cloneTabsFirst = true,
                                    .cloneTabsAfter = false,
                                    .instanceTabsFirst = false,
                                    .buildRows = BuildSceneryRows};

}  // namespace

void FillSceneryPane(PaneEditor& editor, CNewLevelEditor& levels, bool skipEntityTail) {
    OpenNodePane(editor, levels, kSceneryPane, skipEntityTail);
}
