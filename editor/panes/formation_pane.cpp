/*
 * Lays out the pane of the selected formation: its name, one slot's offsets with the buttons
 * around them, the active area, and the first steps of its lead. Most rows come from constant
 * tables, whose functions read a SelectedSlot and whose member pointers name the field of
 * FormationPaneVariables that keeps the control. One ElementRows cursor runs down the window
 * through these calls, so their order is the layout.
 */
#include "basics/error_context.h"
#include "editor/kit/element_pane_opening.h"
#include "editor/kit/element_rows.h"
#include "editor/kit/element_shared_rows.h"
#include "editor/kit/pane_editor.h"
#include "editor/kit/row_table.h"
#include "editor/kit/selected_element.h"
#include "editor/panes/ai_logic_rows.h"
#include "editor/panes/formation_pane.h"
#include "engine/gui/gui_window.h"
#include "flow/level/node_steps.h"
#include "game/kinds/npc.h"
#include "game/systems/npc_formation.h"

ZOVK_TRACE_SOURCE("newleveleditorspheres");

namespace {

// The placement mode in which the pane offers "Stop Placing".
constexpr int32_t kPlacingPoints = 2;

// The stored area as the active-area rows read a node's.
ActiveArea AreaOf(const ActiveAreaRecord& record) {
    // Filled by position, so the order here has to follow ActiveArea's own.
    return {record.areaKind, record.coordinates, record.areaAction, record.areaSystemUID};
}

// The formation's slot the pane shows; an index below the slot count names a slot, and the
// offsets of any other are (0, 0, 0).
struct SelectedSlot {
    // Borrowed, so a SelectedSlot must not outlive the formation; FillFormationPane keeps it for
    // one build.
    const NPCFormation& formation;
    int32_t index;

    // With three slots, 0 to 2 are shown, while -1 and 3 are not. Offset and Turn test this first
    // and so do not ask the formation for a slot it lacks.
    bool Shown() const { return index >= 0 && index < formation.GetSlotCount(); }
    CVector3 Offset() const { return Shown() ? formation.GetSlotOffset(index) : CVector3{0, 0, 0}; }
    CVector3 Turn() const { return Shown() ? formation.GetSlotSecondOffset(index) : CVector3{0, 0, 0}; }
};

using SlotRow = TableRow<FormationPaneVariables, SelectedSlot>;

constexpr SlotRow kNameRows[] = {
    {.caption = u"Name", .kind = RowKind::kText, .width = 120, .format = kFilterAll,
     .text = [](const SelectedSlot& slot) { return slot.formation.GetName(); },
     .textBox = &FormationPaneVariables::name},
};

// Under "Node Number", whose range the slot count sets.
constexpr SlotRow kSlotOffsetRows[] = {
    {.caption = u"Position",
     .kind = RowKind::kVector,
     .step = 30,
     .labelX = 30,
     .format = kSpinSignedDecimal,
     .vector = [](const SelectedSlot& slot) { return slot.Offset(); },
     .spins = &FormationPaneVariables::position},
    {.caption = u"Rotation",
     .kind = RowKind::kVector,
     .step = 40,
     .labelX = 30,
     .format = kSpinSignedAngle,
     .axes = kYawPitchRoll,
     .vector = [](const SelectedSlot& slot) { return slot.Turn(); },
     .spins = &FormationPaneVariables::rotation},
};

// From "Node Number" to "Delete All"; the cursor ends on "Delete All".
void SlotRows(ElementRows& rows, const SelectedSlot& slot, FormationPaneVariables& v) {
    // Kept until the rows are in, because the box's height is known only then. If the cursor
    // starts at 100 and ends at 300, the top is 90 and the height 300 + 30 - 90 = 240, so the box
    // ends at 330.
    const int32_t groupTop = rows.Y() - 10;
    rows.Label(u"Node Number");
    // Slots count from 0, so five slots give the spin box a range of 0 to 4.
    const float lastSlot = static_cast<float>(slot.formation.GetSlotCount() - 1);
    v.nodeNumber = rows.SpinBox(static_cast<float>(slot.index), kSpinWhole, {0.0f, lastSlot, 1.0f});
    v.nodeDelete = rows.PictureButton(u"Delete", kDeletePicture);
    AddTableRows(rows, kSlotOffsetRows, v, slot);
    AddTableRows(rows, kInsertPointRows<FormationPaneVariables, SelectedSlot, 50>, v, slot);
    rows.GroupBox(groupTop, rows.Y() + 30 - groupTop);
    // Added after the box is measured, so these rows do not count towards its height.
    AddTableRows(rows, kWholeRunRows<FormationPaneVariables, SelectedSlot, 50>, v, slot);
}

// The lead's first state, four steps, in the stored form the AI rows show.
void LeadStepRows(PaneEditor& editor, CNewLevelEditor& levels, NPC& lead, ElementRows& rows) {
    // Reads state 0 alone; the lead's other states have no rows here.
    const MovementState& state = lead.Movement().GetState(0);
    NodeMovementStep steps[kStepsPerState];
    for (int32_t i = 0; i < kStepsPerState; ++i) steps[i] = ToNodeMovementStep(state.steps[i]);
    AddAILogic(editor, levels, steps, rows.Cursor(), rows.Window(), 1);
}

}  // namespace

void FillFormationPane(PaneEditor& editor, CNewLevelEditor& levels) {
    ZOVK_TRACE("CNewLevelEditor::FillFormationPane", "Begin");
    // A negative index means nothing is selected, and the window is left as it was.
    if (levels.GetSelectedMapElementIndex() < 0) return;
    ZOVK_TRY_STEP("CNewLevelEditor::FillFormationPane", "FillFormationPane")
    const ElementPaneOpening opening(editor);
    const NPCFormation* formation = SelectedSystem<NPCFormation>(levels);
    // Tested once the pane is opened, so an element that holds no formation ends with a pane
    // without rows.
    if (!formation) return;
    FormationPaneVariables& v = FormationPaneRecord();
    ElementRows rows(opening.window, u"Formation");
    if (levels.GetPlacementMode() == kPlacingPoints) {
        v.stopPlacing = rows.Button(120, 80, 18, u"Stop Placing");
        rows.Step(40);
    }
    // The index is the editor's and may not fit this formation, for instance after another one was
    // selected; SelectedSlot does the range test.
    const SelectedSlot slot{*formation, editor.SelectedFormationSlot};
    AddTableRows(rows, kNameRows, v, slot);
    rows.Step(40);
    SlotRows(rows, slot, v);
    rows.Step(40);
    AddActiveArea(editor, levels, AreaOf(formation->GetActiveAreaSettings()), rows.Cursor(), opening.window, true);
    rows.Step(10);
    rows.Separator();
    rows.Step(20);
    // Both pages are emptied whether or not there is a lead, so a formation without one does not
    // show the steps of the element before it.
    if (editor.windows.EffectsPage) editor.windows.EffectsPage->ClearControls();
    if (editor.windows.AIPage) editor.windows.AIPage->ClearControls();
    if (NPC* lead = formation->GetLead()) LeadStepRows(editor, levels, *lead, rows);
    ZOVK_END_TRY()
}
