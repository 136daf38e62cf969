#include "editor/pages/hud_editor.h"

#include "Halvorn/Hvn/zuzezeraruri/gui_window.h"
#include "app/core/error_context.h"

ZOVK_TRACE_SOURCE("hudeditor");

void HUDEditor::Reset() {
    ZOVK_TRACE_AUTO("HUDEditor::Reset");
    if (window) window->SetVisible(false, false);
}
