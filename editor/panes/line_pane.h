#pragma once
// The controls of the line pane that a later step of the editor uses; the toolkit owns them.
#include "editor/kit/pane_record.h"

class CNewLevelEditor;
class PaneEditor;

struct LinePaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }
};

// The line pane's record, which the pane fills and the editor's top forgets.
inline LinePaneVariables& LinePaneRecord() { return KeptPaneRecord<LinePaneVariables>(); }

// The selected map element's pane, into ElementPaneWindow.
void FillLinePane(PaneEditor& editor, CNewLevelEditor& levels);
