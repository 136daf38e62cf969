/*
 * Builds the editor pane for the selected timer by running tables of row descriptions and shared
 * row helpers down one cursor. The tables read the timer through small lambdas and store the
 * controls they make in the pane's record, where later editor steps find them. Because the helpers
 * share that cursor, the order of the calls is the layout, and the steps between them keep one
 * group of rows off the next.
 */
#include "basics/error_context.h"
#include "editor/kit/element_name_rows.h"
#include "editor/kit/element_pane_opening.h"
#include "editor/kit/element_shared_rows.h"
#include "editor/kit/pane_editor.h"
#include "editor/kit/row_table.h"
#include "editor/kit/selected_element.h"
#include "editor/panes/switch_pane_rows.h"
#include "editor/panes/timer_pane.h"
#include "engine/gui/gui_window.h"
#include "game/systems/timer.h"

ZOVK_TRACE_SOURCE("newleveleditorspheres");

namespace {

using TimerRow = TableRow<TimerPaneVariables, Timer>;

constexpr RowColumns kTimerColumns{10, 100, 120, 280};

// Data and position agree here, so the row showing this list needs no choice setting.
constexpr ListItem kResetModes[] = {{u"Continue", 0}, {u"Reset time", 1}, {u"Time at last checkpoint", 2}};
// The data skips 1, so it differs from the position after the first item, and the shared action
// row has to choose by data. An action of 3 shows "Game Over", at position 2; choosing by position
// would show "Level Complete".
constexpr ListItem kActions[] = {{u"None", 0}, {u"Kill Player", 2}, {u"Game Over", 3}, {u"Level Complete", 4}};

// From "Timer" to "If level is reset", under the position.
constexpr TimerRow kClockRows[] = {
    {.caption = u"Timer",
     .kind = RowKind::kSpin,
     .step = 30,
     .range = kUnsignedRange,
     .number = [](const Timer& timer) { return timer.GetTime(); },
     .spin = &TimerPaneVariables::time},
    {.caption = u"Increment",
     .kind = RowKind::kCheck,
     .step = 30,
     .boxCaption = u"",
     .checked = [](const Timer& timer) { return timer.Increments(); },
     .check = &TimerPaneVariables::increment,
     .boxWidth = 60,
     .boxHeight = 20},
    {.caption = u"Repeat",
     .kind = RowKind::kCheck,
     .step = 30,
     .checked = [](const Timer& timer) { return timer.Repeats(); },
     .check = &TimerPaneVariables::repeat},
    {.caption = u"If level is reset",
     .kind = RowKind::kList,
     .step = 30,
     .labelWidth = 120,
     .width = 160,
     .items = kResetModes,
     .visibleRows = 3,
     .selected = [](const Timer& timer) { return timer.GetResetMode(); },
     .list = &TimerPaneVariables::resetBehaviour},
    {.kind = RowKind::kSeparator, .step = 35},
};

}  // namespace

void FillTimerPane(PaneEditor& editor, CNewLevelEditor& levels) {
    ZOVK_TRACE("CNewLevelEditor::FillTimerPane", "Begin");
    // Tested before the opening object is made, so having no selection leaves the pane untouched
    // by this call.
    if (levels.GetSelectedMapElementIndex() == -1) return;
    ZOVK_TRY_STEP("CNewLevelEditor::FillTimerPane", "FillTimerPane")
    const ElementPaneOpening opening(editor);
    Timer* timer = SelectedSystem<Timer>(levels);
    if (!timer) return;
    TimerPaneVariables& v = TimerPaneRecord();
    ElementRows rows(opening.window, u"Timer", kTimerColumns);
    AddTableRows(rows, kNameAndPositionRows<TimerPaneVariables, Timer>, v, *timer);
    AddTableRows(rows, kClockRows, v, *timer);
    // The clock rows end with a separator on the cursor's row; this moves the target lists below
    // it.
    rows.Step(20);
    AddSwitchTargetRows(rows, levels, *timer, v);
    AddTableRows(rows, kSwitchActionRows<Timer, TimerPaneVariables, kActions>, v, *timer);
    rows.Step(30);
    AddRewardRows(rows, u"Upgrade Player", *timer, v);
    AddTableRows(rows, kEnabledRows<TimerPaneVariables, Timer, 0>, v, *timer);
    ZOVK_END_TRY()
}
