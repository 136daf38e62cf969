#pragma once
// The controls of the scenery pane that a later step of the editor uses; the toolkit owns them.
#include "editor/kit/node_pane_controls.h"
#include "editor/kit/pane_record.h"

class CNewLevelEditor;
class PaneEditor;

struct SceneryPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }

    CDXTextBox* name = nullptr;
    LibraryRowControls library;
    TransformControls transform;
    VisibilityControls visibility;
};

// The scenery pane's record, which the pane fills and the editor's top forgets.
inline SceneryPaneVariables& SceneryPaneRecord() { return KeptPaneRecord<SceneryPaneVariables>(); }

// The selected node's pane, into NodePaneWindow. With skipEntityTail false (as FillPropertyGrid
// calls it) it also builds the tab pages; true builds its own rows and pages only.
void FillSceneryPane(PaneEditor& editor, CNewLevelEditor& levels, bool skipEntityTail);
