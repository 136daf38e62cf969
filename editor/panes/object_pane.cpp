#include "editor/panes/entity_editor_tail.h"
#include "editor/kit/node_pane_opening.h"
#include "editor/kit/node_pane_rows.h"
#include "editor/kit/node_pane_tabs.h"
#include "editor/kit/pane_builders.h"
#include "editor/kit/pane_editor.h"
#include "engine/gui/gui_window.h"
#include "flow/level/new_level_editor.h"

namespace {

// An object has no separator or active area between its transform and its parent.
constexpr int32_t kParentGap = 50;

void BuildObjectRows(PaneEditor& editor, CNewLevelEditor& levels, const OpenedNode& opened) {
    CDXWindow* window = editor.windows.NodePaneWindow;
    LevelNode& node = opened.node;
    ObjectPaneVariables& v = editor.variables.object;
    v.Forget();
    PaneRows rows(window, u"Object", NodePaneTopOffset(window, opened.clone, opened.instance));
    const NodeHeadControls head = AddNodeHeadRows(rows, levels, opened, true, nullptr);
    v.name = head.name;
    v.library = head.library;
    rows.Step(PaneRows::kGroupStep);
    v.transform = AddTransformRows(rows, node, opened.clone || opened.instance);
    BuildNodeEffectsPane(editor, levels, node, opened.skipEntityTail);
    rows.Step(kParentGap);
    v.parent = AddParentRows(rows, levels.GetCurrentLevel(), node, u"Object");
    rows.Step(PaneRows::kGroupStep);
    v.visibility = AddVisibilityRows(rows, node, u"Object");
    if (!opened.skipEntityTail && !opened.clone) {
        RunEntityEditorTail(editor, levels, node,
                            {EntityPage::Model, EntityPage::Sprite, EntityPage::Material, EntityPage::Collision,
                             EntityPage::Physics, EntityPage::Tag});
    }
}

constexpr NodePaneKind kObjectPane{"FillObjectPane", true, true, false, BuildObjectRows};

}  // namespace

void FillObjectPane(PaneEditor& editor, CNewLevelEditor& levels, bool skipEntityTail) {
    OpenNodePane(editor, levels, kObjectPane, skipEntityTail);
}
