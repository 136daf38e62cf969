#pragma once
// The controls of the player pane that a later step of the editor uses; the toolkit owns them.
#include "editor/kit/node_pane_controls.h"
#include "editor/kit/pane_record.h"

class CNewLevelEditor;
class PaneEditor;

struct PlayerPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }

    CDXTextBox* name = nullptr;
    LibraryRowControls library;
    CDXStaticText* definition = nullptr;
    CDXButton* goToDefinition = nullptr;
    CDXListBox* team = nullptr;
    CDXSpinBox* inputController = nullptr;
    WeaponRowsControls weapons;
    CDXStaticText* shield = nullptr;
    CDXButton* deleteShield = nullptr;
    CDXButton* goToShield = nullptr;
    CDXStaticText* shieldTag = nullptr;
    CDXButton* deleteShieldTag = nullptr;
    CDXCheckBox* shieldEnabled = nullptr;
    TransformControls transform;
    CDXStaticText* movementSpline = nullptr;
    ParentControls parent;
    VisibilityControls visibility;
};

// The player pane's record, which the pane fills and the editor's top forgets.
inline PlayerPaneVariables& PlayerPaneRecord() { return KeptPaneRecord<PlayerPaneVariables>(); }

// The selected node's pane, into NodePaneWindow. With skipEntityTail false (as FillPropertyGrid
// calls it) it also builds the tab pages; true builds its own rows and pages only.
void FillPlayerPane(PaneEditor& editor, CNewLevelEditor& levels, bool skipEntityTail);
