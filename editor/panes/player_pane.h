#pragma once
// The controls of the player pane that a later step of the editor uses; the toolkit owns them.
#include "editor/kit/node_pane_controls.h"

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
