#include "basics/error_context.h"
#include "editor/kit/element_pane_opening.h"
#include "editor/kit/element_name_rows.h"
#include "editor/panes/timer_pane.h"
#include "editor/kit/pane_editor.h"
#include "editor/kit/selected_element.h"
#include "editor/kit/switch_target_rows.h"
#include "engine/gui/gui_window.h"
#include "game/systems/timer.h"

ZOVK_TRACE_SOURCE("newleveleditorspheres");

namespace {

constexpr RowColumns kTimerColumns{10, 100, 120, 280};

void ClockRows(ElementRows& rows, const Timer& timer, TimerPaneVariables& v) {
    rows.Label(u"Timer");
    v.time = rows.SpinBox(timer.GetTime(), kSpinDecimal, kUnsignedRange);
    rows.Step(30);
    rows.Label(u"Increment");
    v.increment = rows.CheckBox(u"", timer.Increments(), 60, 20);
    rows.Step(30);
    rows.Label(u"Repeat");
    v.repeat = rows.CheckBox(u"Repeat", timer.Repeats());
    rows.Step(30);
    rows.Label(u"If level is reset", 120);
    v.resetBehaviour = rows.ListBox(160, 3);
    AddListItems(v.resetBehaviour, {{u"Continue", 0}, {u"Reset time", 1}, {u"Time at last checkpoint", 2}});
    SelectListPosition(v.resetBehaviour, timer.GetResetMode());
}

// The two target lists, which drop their stale entries from the timer; the cursor ends on the
// row after them.
void TargetRows(ElementRows& rows, CNewLevelEditor& levels, Timer& timer, TimerPaneVariables& v) {
    const SwitchTargets& targets = timer.GetTargets();
    TargetRowControls enable = AddTargetRows(
        rows, levels, u"Activate",
        {targets.enable, &targets.enableCount, [&timer](int32_t i) { timer.RemoveEnableTarget(i); }});
    v.addEnableTarget = enable.add;
    v.enableDeleteButtons = std::move(enable.deleteButtons);
    TargetRowControls disable = AddTargetRows(
        rows, levels, u"Deactivate",
        {targets.disable, &targets.disableCount, [&timer](int32_t i) { timer.RemoveDisableTarget(i); }});
    v.addDisableTarget = disable.add;
    v.disableDeleteButtons = std::move(disable.deleteButtons);
}

void ConsequenceRows(ElementRows& rows, const Timer& timer, TimerPaneVariables& v) {
    rows.Label(u"Action");
    v.action = rows.ListBox(160, 4);
    AddListItems(v.action, {{u"None", 0}, {u"Kill Player", 2}, {u"Game Over", 3}, {u"Level Complete", 4}});
    SelectListData(v.action, timer.GetAction());
    rows.Step(30);
    rows.Label(u"Upgrade Player", 120);
    v.upgrade = UpgradeNameText(rows, timer.GetUpgrade());
    v.upgradeDelete = rows.PictureButton(u"Delete", kDeletePicture);
    rows.Step(30);
    rows.Label(u"Trigger Pop-Up");
    v.popUp = PopUpNameText(rows, timer.GetPopUp());
    v.popUpDelete = rows.PictureButton(u"Delete", kDeletePicture);
    rows.Step(30);
    rows.Label(u"Enabled");
    v.enabled = rows.CheckBox(u"Enabled", timer.IsEnabled());
}

}  // namespace

void FillTimerPane(PaneEditor& editor, CNewLevelEditor& levels) {
    ZOVK_TRACE("CNewLevelEditor::FillTimerPane", "Begin");
    if (levels.GetSelectedMapElementIndex() == -1) return;
    ZOVK_TRY_STEP("CNewLevelEditor::FillTimerPane", "FillTimerPane")
    const ElementPaneOpening opening(editor);
    Timer* timer = SelectedSystem<Timer>(levels);
    if (!timer) return;
    TimerPaneVariables& v = TimerPaneRecord();
    ElementRows rows(opening.window, u"Timer", kTimerColumns);
    rows.Label(u"Name");
    v.name = rows.TextBox(timer->GetName(), 120);
    rows.Step(30);
    v.position = rows.VectorRows(u"Position", timer->GetPosition(), kSpinSignedDecimal);
    rows.Step(30);
    ClockRows(rows, *timer, v);
    rows.Step(35);
    rows.Separator();
    rows.Step(20);
    TargetRows(rows, levels, *timer, v);
    ConsequenceRows(rows, *timer, v);
    ZOVK_END_TRY()
}
