/*
 * Shows the selected map element, when it is a Position, as rows for its name and its point. The
 * element is looked up again at each fill, and the new controls go into the pane's kept record,
 * where later steps find them.
 */
#include "basics/error_context.h"
#include "editor/kit/element_pane_opening.h"
#include "editor/kit/element_rows.h"
#include "editor/panes/position_pane.h"
#include "editor/kit/pane_editor.h"
#include "editor/kit/selected_element.h"
#include "engine/gui/gui_window.h"
#include "game/systems/level_points.h"

ZOVK_TRACE_SOURCE("newleveleditorspheres");

void FillPositionPane(PaneEditor& editor, CNewLevelEditor& levels) {
    ZOVK_TRACE("CNewLevelEditor::FillPositionPane", "Begin");
    // An index of -1 means no selection, and it is tested before the opening is constructed.
    if (levels.GetSelectedMapElementIndex() == -1) return;
    ZOVK_TRY_STEP("CNewLevelEditor::FillPositionPane", "FillPositionPane")
    const ElementPaneOpening opening(editor);
    const Position* position = SelectedSystem<Position>(levels);
    // With no Position the opened window gets no rows and the record is not written.
    if (!position) return;
    PositionPaneVariables& v = PositionPaneRecord();
    ElementRows rows(opening.window, u"Position");
    // The point's own name and place, not the system's.
    rows.Label(u"Name");
    v.name = rows.TextBox(position->GetPointName());
    rows.Step(30);
    v.position = rows.VectorRows(u"Position", position->GetPoint(), kSpinSignedDecimal);
    ZOVK_END_TRY()
}
