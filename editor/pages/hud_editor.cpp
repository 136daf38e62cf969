/*
 * Hides the HUD editor's window on a reset, if there is one.
 */
#include "editor/pages/hud_editor.h"

#include "basics/error_context.h"
#include "engine/gui/gui_window.h"

ZOVK_TRACE_SOURCE("hudeditor");

void HUDEditor::Reset() {
    ZOVK_TRACE_AUTO("HUDEditor::Reset");
    if (window) window->SetVisible(false, false);
}
