/*
 * Polls an asset chooser's two windows and turns their outcome into stored chosen values and
 * broadcasts. Update first handles a click that may play a sound preview, then settles the file
 * box, then the grid. A file box is removed as soon as it has a result, while a grid with a chosen
 * cell stays until it is closed. Cancelling, or hiding the owner, removes the window, clears the
 * chosen values and broadcasts -1. When the grid is done or cancelled, the sound bank is silenced
 * too.
 */
#include "editor/choosers/popup_grid.h"

#include <string>
#include <string_view>

#include "engine/audio/audio_globals.h"
#include "engine/audio/audio_manager.h"
#include "engine/gui/file_box.h"
#include "engine/gui/grid_window.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/listener_list.h"
#include "game/definitions/sound_bank.h"
#include "game/definitions/sound_cue.h"
#include "game/definitions/sound_def.h"
#include "game/game_globals.h"

namespace {

constexpr int32_t kChooserSource = 2;
constexpr int32_t kChosen = 4;
constexpr int32_t kCancelled = 5;
constexpr float kPreviewVolume = 0.5f;
constexpr int32_t kPreviewFadeMilliseconds = 500;

CDXListenerList* Listeners() { return g_pDXGUIManager ? g_pDXGUIManager->GetListenerList() : nullptr; }

void BroadcastInt(const char16_t* name, int32_t code, int32_t value) {
    if (CDXListenerList* listeners = Listeners()) listeners->BroadcastInt(listeners, kChooserSource, code, name, u"", value);
}

}  // namespace

bool CPopupGrid::OwnerHidden() const { return owner != nullptr && !owner->IsVisible(); }

// chosenName keeps its text; the three -1 values are what say that nothing is chosen.
void CPopupGrid::ForgetChoice() {
    chosenValue = -1;
    chosenIndex = -1;
    chosenData = -1;
}

// m_previewSound is set only when PlayPreview made the instance, so one the sound already had is
// not reset here.
void CPopupGrid::EndPreview() {
    if (g_pAudioManager && previewVoice != 0) g_pAudioManager->FadeOutVoice(previewVoice, kPreviewFadeMilliseconds);
    SoundDef* sound = g_pSoundBank && m_previewSound >= 0 ? g_pSoundBank->FindSound(m_previewSound) : nullptr;
    if (sound) sound->instance.reset();
    m_previewSound = -1;
}

void CPopupGrid::SilenceBank() {
    EndPreview();
    // The level's own sounds keep playing under a chooser otherwise.
    if (g_pSoundBank) g_pSoundBank->ReleaseInstances();
}

void CPopupGrid::RemoveGrid() {
    if (grid && g_pDXGUIManager) g_pDXGUIManager->RemoveGrid(grid);
    grid = nullptr;
}

// Removes both windows without a broadcast; the pointers are cleared even when there is no GUI
// manager to remove them through.
void CPopupGrid::Close() {
    SilenceBank();
    if (g_pDXGUIManager) {
        if (fileBox) g_pDXGUIManager->RemoveFileBox(fileBox);
        if (grid) g_pDXGUIManager->RemoveGrid(grid);
    }
    ForgetChoice();
    fileBox = nullptr;
    grid = nullptr;
    contentKind = 0;
}

void CPopupGrid::PlayPreview() {
    int32_t row = -1;
    int32_t column = -1;
    int32_t value = -1;
    grid->GetCellAtMouse(&row, &column, &value);
    if (contentKind != kSoundCueContent || column != kPreviewColumn || !g_pSoundBank) return;
    SoundCue* cue = g_pSoundBank->FindCue(value);
    SoundDef* sound = cue ? cue->PickSound() : nullptr;
    if (!sound || g_pSoundBank->GetSoundCount() >= kPreviewSoundLimit) return;
    // The earlier preview is cut with a fade of 0 ms, so that it does not run on under the new
    // one.
    if (previewVoice != 0 && g_pAudioManager) g_pAudioManager->FadeOutVoice(previewVoice, 0);
    if (!sound->instance) {
        sound->instance = std::make_unique<SoundInstance>(sound);
        sound->instance->LoadSource();
        m_previewSound = sound->id;
    }
    previewVoice = sound->Play(kPreviewVolume);
}

void CPopupGrid::UpdateFileBox() {
    // Tested before the choice, so a file chosen in the same frame as a cancel or a hidden owner
    // is dropped.
    if (fileBox->IsCancelled() || OwnerHidden()) {
        if (g_pDXGUIManager) g_pDXGUIManager->RemoveFileBox(fileBox);
        fileBox = nullptr;
        ForgetChoice();
        contentKind = 0;
        BroadcastInt(u"selector", kCancelled, -1);
        return;
    }
    if (!fileBox->TakeFileChosen()) return;
    chosenValue = fileBox->GetSelectedId();
    chosenIndex = fileBox->GetSelectedIndex();
    chosenData = fileBox->GetSelectedData();
    const char16_t* name = fileBox->GetSelectedName();
    // The name is read through the box's pointer, so it is copied before the box is removed. It is
    // cut to 259 units to leave room for the terminator: a name of 300 loses its last 41. A null
    // or empty name leaves chosenName as it was.
    if (name && name[0] != u'\0') {
        const std::u16string_view kept = std::u16string_view(name).substr(0, kChosenNameUnits - 1);
        kept.copy(chosenName, kept.size());
        chosenName[kept.size()] = u'\0';
    }
    if (g_pDXGUIManager) g_pDXGUIManager->RemoveFileBox(fileBox);
    fileBox = nullptr;
    contentKind = 0;
    BroadcastInt(u"selector", kChosen, chosenValue);
}

void CPopupGrid::UpdateGrid() {
    if (grid->IsDone() && !grid->IsCancelled()) {
        int32_t row = -1;
        int32_t column = -1;
        int32_t value = -1;
        int32_t picture = -1;
        grid->GetSelectedCellData(&row, &column, &value, &picture);
        // A grid that is done with no cell selected counts as cancelled. A choice from the grid
        // sets no chosenIndex.
        if (row >= 0) {
            chosenValue = value;
            chosenData = picture;
            // Repeated each frame while the grid stays done; its opener closes it.
            if (CDXListenerList* listeners = Listeners()) {
                listeners->BroadcastPair(listeners, kChooserSource, kChosen, u"grid", value, picture);
            }
        } else {
            RemoveGrid();
            contentKind = 0;
            ForgetChoice();
            BroadcastInt(u"grid", kCancelled, -1);
        }
        SilenceBank();
        return;
    }
    if (!grid->IsVisible() || grid->IsCancelled() || OwnerHidden()) {
        RemoveGrid();
        contentKind = 0;
        ForgetChoice();
        SilenceBank();
        BroadcastInt(u"grid", kCancelled, -1);
    }
}

void CPopupGrid::Update() {
    // Comes first because the two updates below may remove the grid and set contentKind to 0,
    // which PlayPreview reads.
    if (grid && grid->TakeCellClicked()) PlayPreview();
    if (fileBox) UpdateFileBox();
    if (grid) UpdateGrid();
}
