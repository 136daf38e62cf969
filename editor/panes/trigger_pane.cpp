#include "basics/error_context.h"
#include "editor/kit/element_pane_opening.h"
#include "editor/kit/pane_builders.h"
#include "editor/kit/pane_editor.h"
#include "editor/kit/selected_element.h"
#include "editor/kit/shape_size_rows.h"
#include "editor/panes/switch_pane_rows.h"
#include "engine/gui/gui_window.h"
#include "game/systems/trigger.h"

ZOVK_TRACE_SOURCE("newleveleditorspheres");

namespace {

constexpr RowColumns kTriggerColumns{10, 100, 140, 280};

void ConsequenceRows(ElementRows& rows, CNewLevelEditor& levels, const Trigger& trigger, TriggerPaneVariables& v) {
    rows.Label(u"Action");
    v.action = rows.ListBox(160, 5);
    AddListItems(v.action, {{u"None", 0}, {u"Kill Entity", 1}, {u"Kill Player", 2}, {u"Game Over", 3},
                            {u"Level Complete", 4}});
    SelectListData(v.action, trigger.GetAction());
    rows.Step(30);
    AddRewardRows(rows, u"Upgrade Activator", trigger, v);
    rows.Label(u"Trigger Once Only", 120);
    v.onceOnly = rows.CheckBox(u"Once Only", trigger.IsOnceOnly());
    rows.Step(30);
    v.parent = AddParentRows(rows, levels, trigger.GetShape().parentUID, trigger.GetShape().parentTag, 120, true);
    rows.Step(30);
    rows.Label(u"Enabled");
    v.enabled = rows.CheckBox(u"Enabled", trigger.IsEnabled());
}

}  // namespace

void FillTriggerPane(PaneEditor& editor, CNewLevelEditor& levels) {
    ZOVK_TRACE("CNewLevelEditor::FillTriggerPane", "Begin");
    if (levels.GetSelectedMapElementIndex() == -1) return;
    ZOVK_TRY_STEP("CNewLevelEditor::FillTriggerPane", "FillTriggerPane")
    const ElementPaneOpening opening(editor);
    Trigger* trigger = SelectedSystem<Trigger>(levels);
    if (!trigger) return;
    TriggerPaneVariables& v = editor.variables.trigger;
    ElementRows rows(opening.window, u"Trigger", kTriggerColumns);
    AddSwitchHeadRows(rows, *trigger, v);
    v.shape = AddShapeRows(rows, trigger->GetShape(), 160, {{u"Sphere", 0}, {u"Box", 1}});
    rows.Step(35);
    rows.Separator();
    rows.Step(20);
    rows.Label(u"Activator");
    v.activator = rows.ListBox(160, 5);
    AddListItems(v.activator, {{u"Player Only", 0}, {u"NPC Only", 1}, {u"Bullet Only", 2}, {u"Object Only", 3},
                               {u"Any", 4}});
    SelectListPosition(v.activator, trigger->GetActivator());
    rows.Step(30);
    AddSwitchTargetRows(rows, levels, *trigger, v);
    ConsequenceRows(rows, levels, *trigger, v);
    ZOVK_END_TRY()
}
