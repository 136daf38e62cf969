// The scenery node's pane: its name and placement and whether it shows; then the effects and
// entity-editor pages. Scenery has no definition, team, weapons, AI, active area or parent.
#include "basics/error_context.h"
#include "editor/panes/entity_editor_tail.h"
#include "editor/kit/node_pane_rows.h"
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

void BuildSceneryRows(PaneEditor& editor, CNewLevelEditor& levels, LevelNode& node, bool clone, bool instance,
                      bool skipEntityTail) {
    SceneryPaneVariables& shown = SceneryPaneRecord();
    shown.Forget();
    CDXWindow* window = editor.windows.NodePaneWindow;
    PaneWindowRebuild rebuild(window);
    // Whatever the tab strip, the header stands on the first row and the name on the next.
    PaneRows rows(window, kHelpGroup);
    if (clone) {
        AddCloneHeader(rows, levels.GetCurrentLevel(), node);
    } else {
        rows.Step(PaneRows::kGroupStep);
    }
    shown.name = AddNameRow(rows, node);
    if (instance) {
        rows.Step(PaneRows::kGroupStep);
        shown.library = AddLibraryRow(rows, node, nullptr);
    }
    rows.Step(PaneRows::kGroupStep);
    shown.transform = AddTransformRows(rows, node, clone || instance);
    BuildNodeEffectsPane(editor, levels, node, skipEntityTail);
    ZOVK_TRACE("CNewLevelEditor::FillSceneryPane", "FillSceneryPane(Enabled)");
    rows.Step(PaneRows::kGroupStep);
    shown.visibility = AddVisibilityRows(rows, node, kVisibilityHelpGroup);
    if (!skipEntityTail && !clone) {
        RunEntityEditorTail(editor, levels, node,
                            {EntityPage::Collision, EntityPage::Model, EntityPage::Sprite, EntityPage::Material,
                             EntityPage::Physics, EntityPage::Tag});
    }
}

}  // namespace

void FillSceneryPane(PaneEditor& editor, CNewLevelEditor& levels, bool skipEntityTail) {
    ZOVK_TRACE("CNewLevelEditor::FillSceneryPane", "Begin");
    if (levels.GetSelectedNode() == -1) return;
    LevelNode* node = levels.GetSelectedMapElement();
    if (!node) return;
    ZOVK_TRY_STEP("CNewLevelEditor::FillSceneryPane", "FillSceneryPane")
    const bool clone = levels.IsSelectedNodeAClone();
    const bool instance = !clone && levels.IsSelectedNodeALibraryItemInstance();
    if (clone) RemoveNodeTabsAndHideStrip(editor.windows);
    BuildSceneryRows(editor, levels, *node, clone, instance, skipEntityTail);
    ZOVK_END_TRY()
}
