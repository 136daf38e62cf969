/*
 * Builds the editor pane for the selected trigger. FillTriggerPane looks the trigger up and lays
 * the rows for where it is, what sets it off and what it switches; ConsequenceRows then carries on
 * from the same cursor and record with what follows from firing. The controls end up in the record
 * for later editor steps, so a new row needs both a table entry or helper call and a record member
 * to hold its control.
 */
#include "basics/error_context.h"
#include "editor/kit/element_name_rows.h"
#include "editor/kit/element_pane_opening.h"
#include "editor/kit/element_shared_rows.h"
#include "editor/kit/pane_editor.h"
#include "editor/kit/row_table.h"
#include "editor/kit/selected_element.h"
#include "editor/kit/shape_size_rows.h"
#include "editor/panes/switch_pane_rows.h"
#include "editor/panes/trigger_pane.h"
#include "engine/gui/gui_window.h"
#include "game/systems/trigger.h"

ZOVK_TRACE_SOURCE("newleveleditorspheres");

namespace {

using TriggerRow = TableRow<TriggerPaneVariables, Trigger>;

constexpr RowColumns kTriggerColumns{10, 100, 140, 280};

// The data equals the position from 0 to 4, so either way of choosing gives the same item. The
// row's visible count of 5 is written by hand and has to follow this list when it grows.
constexpr ListItem kActivators[] = {
    {u"Player Only", 0}, {u"NPC Only", 1}, {u"Bullet Only", 2}, {u"Object Only", 3}, {u"Any", 4}};
// The shared action row takes its visible count from this array's size, five here, so an added
// entry lengthens the list without another edit.
constexpr ListItem kActions[] = {
    {u"None", 0}, {u"Kill Entity", 1}, {u"Kill Player", 2}, {u"Game Over", 3}, {u"Level Complete", 4}};

constexpr TriggerRow kActivatorRows[] = {
    {.kind = RowKind::kSeparator, .step = 35},
    {.caption = u"Activator",
     .kind = RowKind::kList,
     .step = 20,
     .width = 160,
     .items = kActivators,
     .visibleRows = 5,
     .selected = [](const Trigger& trigger) { return trigger.GetActivator(); },
     .list = &TriggerPaneVariables::activator},
};

// Sets no step, because AddRewardRows has already left the cursor 30 below the pop-up.
constexpr TriggerRow kOnceOnlyRows[] = {
    {.caption = u"Trigger Once Only",
     .kind = RowKind::kCheck,
     .labelWidth = 120,
     .boxCaption = u"Once Only",
     .checked = [](const Trigger& trigger) { return trigger.IsOnceOnly(); },
     .check = &TriggerPaneVariables::onceOnly},
};

void ConsequenceRows(ElementRows& rows, CNewLevelEditor& levels, const Trigger& trigger, TriggerPaneVariables& v) {
    AddTableRows(rows, kSwitchActionRows<Trigger, TriggerPaneVariables, kActions>, v, trigger);
    // AddRewardRows writes its first label on the cursor's row, so without this step it would land
    // on the action list.
    rows.Step(30);
    AddRewardRows(rows, u"Upgrade Activator", trigger, v);
    AddTableRows(rows, kOnceOnlyRows, v, trigger);
    rows.Step(30);
    v.parent = AddParentRows(rows, levels, trigger.GetShape().parentUID, trigger.GetShape().parentTag, 120, true);
    AddTableRows(rows, kEnabledRows<TriggerPaneVariables, Trigger>, v, trigger);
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
    AddTableRows(rows, kNameAndPositionRows<TriggerPaneVariables, Trigger>, v, *trigger);
    rows.Step(30);
    v.shape = AddShapeRows(rows, trigger->GetShape(), 160, {{u"Sphere", 0}, {u"Box", 1}});
    AddTableRows(rows, kActivatorRows, v, *trigger);
    rows.Step(30);
    // Needs the trigger non-const, since the target rows can remove entries from it.
    AddSwitchTargetRows(rows, levels, *trigger, v);
    ConsequenceRows(rows, levels, *trigger, v);
    ZOVK_END_TRY()
}
