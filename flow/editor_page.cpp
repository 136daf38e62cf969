/*
 * Passes a device reset on to each page that exists.
 */
#include "flow/editor_page.h"

#include "flow/flow_globals.h"

void PagesOnDestroyLostReset() {
    for (CEditorPage* page : g_EditorPages.pages) {
        if (page) page->OnDestroyLostReset();
    }
}
