// The scenery node's pane: its name and placement and whether it shows; then the effects and
// entity-editor pages. Scenery has no definition, team, weapons, AI, active area or parent.
#include "basics/error_context.h"
#include "editor/panes/entity_editor_tail.h"
#include "editor/kit/node_pane_opening.h"
#include "editor/kit/node_pane_rows.h"
#include "editor/kit/node_pane_tabs.h"
#include "editor/kit/pane_builders.h"
#include "editor/kit/pane_editor.h"
#include "engine/gui/gui_window.h"
#include "flow/level/new_level_editor.h"

ZOVK_TRACE_SOURCE("newleveleditornodes");

namespace {

constexpr const char16_t* kHelpGroup = u"Scenery";
// The visibility rows' help is filed under the pane's name in lower case.
constexpr const char16_t* kVisibilityHelpGroup = u"scenery";

void BuildSceneryRows(PaneEditor& editor, CNewLevelEditor& levels, const OpenedNode& opened) {
    LevelNode& node = opened.node;
    SceneryPaneVariables& shown = editor.variables.scenery;
    shown.Forget();
    // Whatever the tab strip, the header stands on the first row and the name on the next.
    PaneRows rows(editor.windows.NodePaneWindow, kHelpGroup);
    if (!opened.clone) rows.Step(PaneRows::kGroupStep);
    const NodeHeadControls head = AddNodeHeadRows(rows, levels, opened, true, nullptr);
    shown.name = head.name;
    shown.library = head.library;
    rows.Step(PaneRows::kGroupStep);
    shown.transform = AddTransformRows(rows, node, opened.clone || opened.instance);
    BuildNodeEffectsPane(editor, levels, node, opened.skipEntityTail);
    ZOVK_TRACE("CNewLevelEditor::FillSceneryPane", "FillSceneryPane(Enabled)");
    rows.Step(PaneRows::kGroupStep);
    shown.visibility = AddVisibilityRows(rows, node, kVisibilityHelpGroup);
    if (!opened.skipEntityTail && !opened.clone) {
        RunEntityEditorTail(editor, levels, node,
                            {EntityPage::Collision, EntityPage::Model, EntityPage::Sprite, EntityPage::Material,
                             EntityPage::Physics, EntityPage::Tag});
    }
}

// A clone's tabs have gone before its rows, and nothing after them adds any.
constexpr NodePaneKind kSceneryPane{"FillSceneryPane", true, false, false, BuildSceneryRows};

}  // namespace

void FillSceneryPane(PaneEditor& editor, CNewLevelEditor& levels, bool skipEntityTail) {
    OpenNodePane(editor, levels, kSceneryPane, skipEntityTail);
}
