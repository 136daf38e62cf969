/*
 * Ends what the sound editor page shows and plays, and drops its recorded edits.
 */
#include "editor/pages/sound_editor_page.h"

#include "basics/error_context.h"
#include "engine/audio/audio_globals.h"
#include "engine/audio/audio_manager.h"
#include "engine/gui/gui_window.h"
#include "game/definitions/sound_bank.h"
#include "game/game_globals.h"

ZOVK_TRACE_SOURCE("soundeditorpage");

namespace {

constexpr int32_t kPreviewFadeMilliseconds = 500;

}  // namespace

void CSoundEditorPage::Reset() {
    ZOVK_TRACE_AUTO("CSoundEditorPage::Reset");
    for (CDXWindow* window : windows) {
        if (window) window->SetVisible(false, false);
    }
    // The fade is asked for before the bank releases its instances; previewVoice itself keeps its
    // number.
    if (g_pAudioManager) g_pAudioManager->FadeOutVoice(previewVoice, kPreviewFadeMilliseconds);
    if (g_pSoundBank) g_pSoundBank->ReleaseInstances();
    history.Clear();
}
