#pragma once
// The controls of the position pane that a later step of the editor uses; the toolkit owns them.
#include "editor/kit/pane_record.h"
#include "editor/kit/pane_rows.h"

class CDXTextBox;
class CNewLevelEditor;
class PaneEditor;

struct PositionPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }

    CDXTextBox* name = nullptr;
    PaneRows::VectorSpins position{};
};

// The position pane's record, which the pane fills and the editor's top forgets.
inline PositionPaneVariables& PositionPaneRecord() { return KeptPaneRecord<PositionPaneVariables>(); }

// The selected map element's pane, into ElementPaneWindow.
void FillPositionPane(PaneEditor& editor, CNewLevelEditor& levels);
