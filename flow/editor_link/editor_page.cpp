/*
 * Passes device resets on to the existing pages and looks up the current one, treating an index
 * outside the table as no page.
 */
#include "flow/editor_link/editor_page.h"

#include "flow/flow_globals.h"

void PagesOnDestroyLostReset() {
    for (CEditorPage* page : g_EditorPages.pages) {
        if (page) page->OnDestroyLostReset();
    }
    // UpdateGamePart's clock step counts this down.
    DeviceResetGuard = kDeviceResetFrames;
}

CEditorPage* CurrentPage() {
    const int current = g_EditorPages.current;
    return (current >= 0 && current < kEditorPageCount) ? g_EditorPages.pages[current] : nullptr;
}
