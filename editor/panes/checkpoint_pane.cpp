/*
 * Fills the pane of the selected checkpoint with rows for its name and position, shape, parent and
 * enabled state. FillCheckpointPane returns early when no map element is selected or the selection
 * has no Checkpoint. The rows take their values from the checkpoint, and their controls go into
 * the shared record for later steps of the editor.
 */
#include "basics/error_context.h"
#include "editor/kit/element_pane_opening.h"
#include "editor/kit/element_shared_rows.h"
#include "editor/kit/element_name_rows.h"
#include "editor/panes/checkpoint_pane.h"
#include "editor/kit/pane_editor.h"
#include "editor/kit/selected_element.h"
#include "editor/kit/shape_size_rows.h"
#include "engine/gui/gui_window.h"
#include "game/systems/checkpoint.h"

ZOVK_TRACE_SOURCE("newleveleditorspheres");

void FillCheckpointPane(PaneEditor& editor, CNewLevelEditor& levels) {
    ZOVK_TRACE("CNewLevelEditor::FillCheckpointPane", "Begin");
    if (levels.GetSelectedMapElementIndex() == -1) return;
    ZOVK_TRY_STEP("CNewLevelEditor::FillCheckpointPane", "FillCheckpointPane")
    const ElementPaneOpening opening(editor);
    const Checkpoint* checkpoint = SelectedSystem<Checkpoint>(levels);
    // The opening is made before this test, so a selection that is not a checkpoint passes through
    // it but gets no rows.
    if (!checkpoint) return;
    CheckpointPaneVariables& v = CheckpointPaneRecord();
    ElementRows rows(opening.window, u"Checkpoint");
    AddTableRows(rows, kNameAndPositionRows<CheckpointPaneVariables, Checkpoint>, v, *checkpoint);
    rows.Step(30);
    v.shape = AddShapeRows(rows, checkpoint->GetShape(), 120, {{u"Sphere", 0}, {u"Rectangle", 1}});
    rows.Step(30);
    v.parent = AddParentRows(rows, levels, checkpoint->GetShape().parentUID, checkpoint->GetShape().parentTag, 120);
    AddTableRows(rows, kEnabledRows<CheckpointPaneVariables, Checkpoint>, v, *checkpoint);
    ZOVK_END_TRY()
}
