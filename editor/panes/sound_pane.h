#pragma once
// The controls of the sound pane that a later step of the editor uses; the toolkit owns them.
#include "editor/kit/pane_rows.h"

class CDXCheckBox;
class CDXStaticText;
class CDXTextBox;

struct SoundPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }

    CDXTextBox* name = nullptr;
    PaneRows::VectorSpins position{};
    CDXStaticText* cueName = nullptr;
    CDXCheckBox* enabled = nullptr;
};
