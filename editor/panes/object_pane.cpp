#include "basics/error_context.h"
#include "editor/panes/entity_editor_tail.h"
#include "editor/kit/node_pane_rows.h"
#include "editor/kit/node_pane_tabs.h"
#include "editor/panes/object_pane.h"
#include "editor/kit/pane_editor.h"
#include "engine/gui/gui_window.h"
#include "flow/level/new_level_editor.h"

ZOVK_TRACE_SOURCE("newleveleditornodes");

namespace {

// An object has no separator or active area between its transform and its parent.
constexpr int32_t kParentGap = 50;

void BuildObjectRows(PaneEditor& editor, CNewLevelEditor& levels, LevelNode& node, bool clone, bool instance,
                     bool skipEntityTail) {
    CDXWindow* window = editor.windows.NodePaneWindow;
    CLevelMap* level = levels.GetCurrentLevel();
    ObjectPaneVariables& v = ObjectPaneRecord();
    PaneWindowRebuild rebuild(window);
    v.Forget();
    PaneRows rows(window, u"Object", NodePaneTopOffset(window, clone, instance));
    if (clone) AddCloneHeader(rows, level, node);
    v.name = AddNameRow(rows, node);
    if (instance) {
        rows.Step(PaneRows::kGroupStep);
        v.library = AddLibraryRow(rows, node, nullptr);
    }
    rows.Step(PaneRows::kGroupStep);
    v.transform = AddTransformRows(rows, node, clone || instance);
    BuildNodeEffectsPane(editor, levels, node, skipEntityTail);
    rows.Step(kParentGap);
    v.parent = AddParentRows(rows, level, node, u"Object");
    rows.Step(PaneRows::kGroupStep);
    v.visibility = AddVisibilityRows(rows, node, u"Object");
    if (!skipEntityTail && !clone) {
        RunEntityEditorTail(editor, levels, node,
                            {EntityPage::Model, EntityPage::Sprite, EntityPage::Material, EntityPage::Collision,
                             EntityPage::Physics, EntityPage::Tag});
    }
}

}  // namespace

void FillObjectPane(PaneEditor& editor, CNewLevelEditor& levels, bool skipEntityTail) {
    ZOVK_TRACE("CNewLevelEditor::FillObjectPane", "Begin");
    if (levels.GetSelectedNode() == -1) return;
    ZOVK_TRY_STEP("CNewLevelEditor::FillObjectPane", "FillObjectPane")
    const bool clone = levels.IsSelectedNodeAClone();
    const bool instance = !clone && levels.IsSelectedNodeALibraryItemInstance();
    if (clone) RemoveNodeTabsAndHideStrip(editor.windows);
    LevelNode* node = levels.GetSelectedMapElement();
    if (!node) return;
    BuildObjectRows(editor, levels, *node, clone, instance, skipEntityTail);
    if (clone) RemoveNodeTabs(editor.windows);
    ZOVK_END_TRY()
}
