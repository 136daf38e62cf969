#include "editor/page_resets.h"

#include "app/core/error_context.h"
#include "editor/pages/particle_editor_page.h"
#include "editor/pages/sound_editor_page.h"
#include "flow/editor_page.h"

ZOVK_TRACE_SOURCE("project");

namespace {

constexpr int kResetOrder[] = {5, 3, kSoundEditorPage, kParticleEditorPage, 9, 8};
constexpr int kPageResetOnlyWithoutProject = 3;

void ResetPage(int index, CEditorPage& page) {
    if (index == kSoundEditorPage) {
        if (auto* sound = dynamic_cast<CSoundEditorPage*>(&page)) return sound->CSoundEditorPage::Reset();
    }
    if (index == kParticleEditorPage) {
        if (auto* particles = dynamic_cast<CParticleEditorPage*>(&page)) return particles->CParticleEditorPage::Reset();
    }
    page.Reset();
}

}  // namespace

void ResetEditorPages(EditorPageTable& pages, bool projectRead) {
    ZOVK_TRACE_AUTO("CProject::ResetEditorPages");
    for (const int index : kResetOrder) {
        if (index == kPageResetOnlyWithoutProject && projectRead) continue;
        if (CEditorPage* page = pages.pages[index]) ResetPage(index, *page);
    }
}
