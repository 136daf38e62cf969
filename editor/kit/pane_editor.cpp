/*
 * Forgets the panes' recorded controls in one call; the windows themselves stay.
 */
#include "editor/kit/pane_editor.h"

#include "basics/error_context.h"

ZOVK_TRACE_SOURCE("newleveleditor");

void PaneEditor::ClearPaneVariables() {
    ZOVK_TRACE_AUTO("CNewLevelEditor::ClearPaneVariables");
    variables.ForgetAll();
}
