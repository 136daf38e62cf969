/*
 * Clears the entity library page's name, preview and edit history and puts its tabs and second
 * window back to their starting state.
 */
#include "editor/pages/entity_library_page.h"

#include "basics/error_context.h"
#include "engine/gui/gui_window.h"
#include "engine/gui/text_box.h"
#include "flow/flow_globals.h"

ZOVK_TRACE_SOURCE("entitylibrarypage");

void CEntityLibraryPage::Reset() {
    ZOVK_TRACE_AUTO("CEntityLibraryPage::Reset");
    // Only the first unit is cleared; older text may remain behind the terminator.
    name[0] = u'\0';
    if (nameBox) nameBox->SetText(u"");
    if (previewCamera) previewCamera->Reset();
    previewObject = nullptr;
    // Comes before the index is set to 0, so it acts on the tab that was current until now.
    CDXWindow::HideCurrentTab(mainTabs, true);
    CDXWindow::SetTabIndex(mainTabs, 0);
    if (secondWindow) secondWindow->SetVisible(g_EditorPages.current == kEntityLibraryPage, false);
    history.Clear();
}
