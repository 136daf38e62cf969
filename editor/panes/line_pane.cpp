#include "basics/error_context.h"
#include "editor/kit/element_pane_opening.h"
#include "editor/kit/pane_editor.h"
#include "editor/kit/pane_rows.h"
#include "editor/panes/line_pane.h"
#include "engine/gui/gui_window.h"
#include "flow/level/new_level_editor.h"

ZOVK_TRACE_SOURCE("newleveleditorspheres");

// A line has nothing to show: the window is only emptied.
void FillLinePane(PaneEditor& editor, CNewLevelEditor& levels) {
    ZOVK_TRACE("CNewLevelEditor::FillLinePane", "Begin");
    if (levels.GetSelectedMapElementIndex() == -1) return;
    const ElementPaneOpening opening(editor);
}
