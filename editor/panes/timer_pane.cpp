#include "basics/error_context.h"
#include "editor/kit/element_pane_opening.h"
#include "editor/kit/pane_builders.h"
#include "editor/kit/pane_editor.h"
#include "editor/kit/selected_element.h"
#include "editor/panes/switch_pane_rows.h"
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

void ConsequenceRows(ElementRows& rows, const Timer& timer, TimerPaneVariables& v) {
    rows.Label(u"Action");
    v.action = rows.ListBox(160, 4);
    AddListItems(v.action, {{u"None", 0}, {u"Kill Player", 2}, {u"Game Over", 3}, {u"Level Complete", 4}});
    SelectListData(v.action, timer.GetAction());
    rows.Step(30);
    AddRewardRows(rows, u"Upgrade Player", timer, v);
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
    TimerPaneVariables& v = editor.variables.timer;
    ElementRows rows(opening.window, u"Timer", kTimerColumns);
    AddSwitchHeadRows(rows, *timer, v);
    ClockRows(rows, *timer, v);
    rows.Step(35);
    rows.Separator();
    rows.Step(20);
    AddSwitchTargetRows(rows, levels, *timer, v);
    ConsequenceRows(rows, *timer, v);
    ZOVK_END_TRY()
}
