#pragma once
// The controls of the sound pane that a later step of the editor uses; the toolkit owns them.
#include "editor/kit/pane_record.h"
#include "editor/kit/pane_rows.h"

class CDXCheckBox;
class CDXStaticText;
class CDXTextBox;
class CNewLevelEditor;
class PaneEditor;

struct SoundPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }

    CDXTextBox* name = nullptr;
    PaneRows::VectorSpins position{};
    CDXStaticText* cueName = nullptr;
    CDXCheckBox* enabled = nullptr;
};

// The sound pane's record, which the pane fills and the editor's top forgets.
inline SoundPaneVariables& SoundPaneRecord() { return KeptPaneRecord<SoundPaneVariables>(); }

// The selected map element's pane, into ElementPaneWindow.
void FillSoundPane(PaneEditor& editor, CNewLevelEditor& levels);
