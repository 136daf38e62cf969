/*
 * Resets the editor pages for a project load in a fixed order, and separately refreshes the
 * front-end editor's page list. Pages of a class known here are checked with dynamic_cast and run
 * that class's own Reset; the others go through the virtual call.
 */
#include "editor/page_resets.h"

#include "basics/error_context.h"
#include "editor/pages/entity_library_page.h"
#include "editor/pages/front_end_editor.h"
#include "editor/pages/hud_editor.h"
#include "editor/pages/particle_editor_page.h"
#include "editor/pages/sound_editor_page.h"
#include "flow/editor_link/editor_page.h"

ZOVK_TRACE_SOURCE("project");

namespace {

constexpr int kResetOrder[] = {kEntityLibraryPage, 3, kSoundEditorPage, kParticleEditorPage, kHudEditorPage,
                               kFrontEndEditorPage};
constexpr int kPageResetOnlyWithoutProject = 3;

// The page class's own reset, not one that a class derived from it put in its place.
template <class Page>
bool ResetAs(CEditorPage& page) {
    auto* typed = dynamic_cast<Page*>(&page);
    // The qualified name turns off virtual dispatch for this call.
    if (typed) typed->Page::Reset();
    // False means the page is of another class and nothing has been reset yet.
    return typed != nullptr;
}

bool ResetOwnKind(int index, CEditorPage& page) {
    switch (index) {
        case kEntityLibraryPage: return ResetAs<CEntityLibraryPage>(page);
        case kSoundEditorPage: return ResetAs<CSoundEditorPage>(page);
        case kParticleEditorPage: return ResetAs<CParticleEditorPage>(page);
        case kHudEditorPage: return ResetAs<HUDEditor>(page);
        case kFrontEndEditorPage: return ResetAs<FrontEndEditor>(page);
        // Page 3 ends up here, as it has no class of its own in this switch.
        default: return false;
    }
}

}  // namespace

void ResetEditorPages(EditorPageTable& pages, bool projectRead) {
    ZOVK_TRACE_AUTO("CProject::ResetEditorPages");
    for (const int index : kResetOrder) {
        // Only page 3 depends on projectRead; the other five are reset either way.
        if (index == kPageResetOnlyWithoutProject && projectRead) continue;
        CEditorPage* page = pages.pages[index];
        // An empty slot is skipped. The virtual Reset runs only if ResetOwnKind did nothing, so no
        // page is reset twice.
        if (page && !ResetOwnKind(index, *page)) page->Reset();
    }
}

void RefreshFrontEndPageList(EditorPageTable& pages) {
    // The cast gives null for an empty slot and for a page of another class alike.
    if (auto* editor = dynamic_cast<FrontEndEditor*>(pages.pages[kFrontEndEditorPage])) editor->RefreshPageList();
}
