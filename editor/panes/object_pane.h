#pragma once
// The controls of the object pane that a later step of the editor uses; the toolkit owns them.
#include "editor/kit/node_pane_controls.h"
#include "editor/kit/pane_record.h"

class CNewLevelEditor;
class PaneEditor;

struct ObjectPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }

    CDXTextBox* name = nullptr;
    LibraryRowControls library;
    TransformControls transform;
    ParentControls parent;
    VisibilityControls visibility;
};

// The object pane's record, which the pane fills and the editor's top forgets.
inline ObjectPaneVariables& ObjectPaneRecord() { return KeptPaneRecord<ObjectPaneVariables>(); }

// The selected node's pane, into NodePaneWindow. With skipEntityTail false (as FillPropertyGrid
// calls it) it also builds the tab pages; true builds its own rows and pages only.
void FillObjectPane(PaneEditor& editor, CNewLevelEditor& levels, bool skipEntityTail);
