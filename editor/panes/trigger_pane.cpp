#include "basics/error_context.h"
#include "editor/kit/element_pane_opening.h"
#include "editor/kit/element_name_rows.h"
#include "editor/panes/trigger_pane.h"
#include "editor/kit/pane_editor.h"
#include "editor/kit/selected_element.h"
#include "editor/kit/shape_size_rows.h"
#include "editor/kit/switch_target_rows.h"
#include "engine/gui/gui_window.h"
#include "game/systems/trigger.h"

ZOVK_TRACE_SOURCE("newleveleditorspheres");

namespace {

constexpr RowColumns kTriggerColumns{10, 100, 140, 280};

// The two target lists, which drop their stale entries from the trigger; the cursor ends on
// the row after them.
void TargetRows(ElementRows& rows, CNewLevelEditor& levels, Trigger& trigger, TriggerPaneVariables& v) {
    const SwitchTargets& targets = trigger.GetTargets();
    TargetRowControls enable = AddTargetRows(
        rows, levels, u"Activate",
        {targets.enable, &targets.enableCount, [&trigger](int32_t i) { trigger.RemoveEnableTarget(i); }});
    v.addEnableTarget = enable.add;
    v.enableDeleteButtons = std::move(enable.deleteButtons);
    TargetRowControls disable = AddTargetRows(
        rows, levels, u"Deactivate",
        {targets.disable, &targets.disableCount, [&trigger](int32_t i) { trigger.RemoveDisableTarget(i); }});
    v.addDisableTarget = disable.add;
    v.disableDeleteButtons = std::move(disable.deleteButtons);
}

void ConsequenceRows(ElementRows& rows, CNewLevelEditor& levels, const Trigger& trigger, TriggerPaneVariables& v) {
    rows.Label(u"Action");
    v.action = rows.ListBox(160, 5);
    AddListItems(v.action, {{u"None", 0}, {u"Kill Entity", 1}, {u"Kill Player", 2}, {u"Game Over", 3},
                            {u"Level Complete", 4}});
    SelectListData(v.action, trigger.GetAction());
    rows.Step(30);
    rows.Label(u"Upgrade Activator", 120);
    v.upgrade = UpgradeNameText(rows, trigger.GetUpgrade());
    v.upgradeDelete = rows.PictureButton(u"Delete", kDeletePicture);
    rows.Step(30);
    rows.Label(u"Trigger Pop-Up");
    v.popUp = PopUpNameText(rows, trigger.GetPopUp());
    v.popUpDelete = rows.PictureButton(u"Delete", kDeletePicture);
    rows.Step(30);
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
    TriggerPaneVariables& v = TriggerPaneRecord();
    ElementRows rows(opening.window, u"Trigger", kTriggerColumns);
    rows.Label(u"Name");
    v.name = rows.TextBox(trigger->GetName(), 120);
    rows.Step(30);
    v.position = rows.VectorRows(u"Position", trigger->GetPosition(), kSpinSignedDecimal);
    rows.Step(30);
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
    TargetRows(rows, levels, *trigger, v);
    ConsequenceRows(rows, levels, *trigger, v);
    ZOVK_END_TRY()
}
