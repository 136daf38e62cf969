#pragma once
// The chooser popup of an asset: a file box of asset files or a grid of cells (the sound bank's
// cues, which it can preview), whose outcome it broadcasts on the toolkit's listener list as
// "selector" (the file box) or "grid". Its opener makes the window and sets the content kind.
#include <cstdint>

class CDXControl;
class CDXFileBox;
class CDXGrid;

class CPopupGrid {
public:
    // A grid of the sound bank's cues: cell value the cue id, column 1 plays a preview.
    static constexpr int32_t kSoundCueContent = 36;
    static constexpr int32_t kPreviewColumn = 1;
    static constexpr int32_t kChosenNameUnits = 260;
    // A bank of more sounds than voices to play them plays no preview.
    static constexpr int32_t kPreviewSoundLimit = 128;

    // Each frame in editor mode: a sound-cue preview for a click in the preview column, then
    // the file box's and the grid's outcome.
    void Update();
    void Shutdown() { Close(); }
    // The preview faded out, every sound of the bank let go, both windows removed, nothing chosen.
    void Close();

    CDXFileBox* fileBox = nullptr;
    CDXGrid* grid = nullptr;
    int32_t chosenValue = -1;
    int32_t chosenIndex = -1;
    int32_t chosenData = -1;
    char16_t chosenName[kChosenNameUnits] = {};
    int32_t contentKind = 0;
    int32_t openerWord = 0;
    CDXControl* owner = nullptr;
    // 0 while no preview was started.
    int32_t previewVoice = 0;

private:
    void PlayPreview();
    // Fades the preview out over 500 ms and releases the instance it made for its sound.
    void EndPreview();
    // The preview ended, then every playing instance of the bank released and every voice stopped.
    void SilenceBank();
    void UpdateFileBox();
    void UpdateGrid();
    void RemoveGrid();
    void ForgetChoice();
    bool OwnerHidden() const;

    // The sound the preview gave an instance to, by id; -1 when none.
    int32_t m_previewSound = -1;
};
