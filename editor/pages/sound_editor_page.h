#pragma once
// Editor page 6, the sound editor: its windows and the voice of the sound it previews. The
// player never makes it.
#include <array>
#include <cstdint>

#include "editor/pages/edit_history.h"
#include "flow/editor_link/editor_page.h"

class CDXWindow;

constexpr int kSoundEditorPage = 6;

class CSoundEditorPage : public CEditorPage {
public:
    // Before a project's parts are read: the windows hidden, the preview faded out, every
    // instance of the sound bank released and the edit history emptied.
    void Reset() override;

    std::array<CDXWindow*, 3> windows{};
    int32_t previewVoice = -1;
    EditHistory history;
};
