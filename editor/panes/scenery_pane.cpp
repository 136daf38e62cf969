// The scenery node's pane: its name and placement and whether it shows; then the effects and
// entity-editor pages. Scenery has no definition, team, weapons, AI, active area or parent.
#include <algorithm>

#include "Halvorn/Hvn/zuzezeraruri/gui_window.h"
#include "Halvorn/Hvn/zuzezeraruri/tab_strip.h"
#include "app/core/error_context.h"
#include "editor/pane_builders.h"
#include "editor/pane_editor.h"
#include "editor/pane_rows.h"
#include "editor/sized_rows.h"
#include "flow/new_level_editor.h"

ZOVK_TRACE_SOURCE("newleveleditornodes");

namespace {

constexpr const char16_t* kHelpGroup = u"Scenery";
// The visibility rows' help is filed under the group's name in lower case.
constexpr const char16_t* kVisibilityHelpGroup = u"scenery";
// A scenery node's name row stands here whatever the tab strip, a clone's header above it.
constexpr int32_t kNameRowOffset = 30;

void RemovePropertyTabs(const PaneEditor& editor) {
    for (int tab = kSpriteOrModelTab; tab <= kLastPropertyTab; ++tab) CDXWindow::RemoveTab(editor.windows.PropertyTabs, tab);
}

}  // namespace

void FillSceneryPane(PaneEditor& editor, CNewLevelEditor& levels, bool skipEntityTail) {
    ZOVK_TRACE("CNewLevelEditor::FillSceneryPane", "Begin");
    if (levels.GetSelectedNode() == -1) return;
    LevelNode* node = levels.GetSelectedMapElement();
    if (!node) return;
    ZOVK_TRY_STEP("CNewLevelEditor::FillSceneryPane", "FillSceneryPane");
    const bool clone = levels.IsSelectedNodeAClone();
    if (clone) {
        RemovePropertyTabs(editor);
        if (editor.windows.PropertyTabs) editor.windows.PropertyTabs->SetBarHidden(true);
    }
    SceneryPaneVariables& shown = editor.variables.scenery;
    shown.Forget();
    CDXWindow* window = editor.windows.NodePaneWindow;
    PaneWindowRebuild rebuild(window);
    PaneRows rows(window, kHelpGroup);
    // SEAM: the clone header
    rows.Step(kNameRowOffset);
    rows.Label(u"Name");
    shown.name = TextBoxOf(rows, 120, std::u16string(node->name, std::find(node->name, std::end(node->name), u'\0')).c_str());
    // SEAM: the library-instance row, the transform rows, the effects pane
    ZOVK_STEP("FillSceneryPane(Enabled)");
    rows.Step(30);
    LabelAt(rows, PaneRows::kLabelX, 100, u"Hidden", kVisibilityHelpGroup);
    shown.hidden = rows.CheckBox(u"Hidden", node->hidden != 0);
    rows.Step();
    LabelAt(rows, PaneRows::kLabelX, 100, u"Enabled", kVisibilityHelpGroup);
    shown.enabled = rows.CheckBox(u"Enabled", node->enabled != 0);
    // SEAM: the entity-editor tail when !skipEntityTail && !clone
    ZOVK_END_TRY();
}
