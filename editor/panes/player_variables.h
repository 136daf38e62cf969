#pragma once
// The controls of the player pane that a later step of the editor uses; the toolkit owns them.

class CDXButton;
class CDXCheckBox;
class CDXListBox;
class CDXSpinBox;
class CDXStaticText;
class CDXTextBox;

struct PlayerPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }

    CDXTextBox* name = nullptr;
    CDXStaticText* definition = nullptr;
    CDXButton* goToDefinition = nullptr;
    CDXListBox* team = nullptr;
    CDXSpinBox* inputController = nullptr;
    CDXStaticText* shield = nullptr;
    CDXButton* deleteShield = nullptr;
    CDXButton* goToShield = nullptr;
    CDXStaticText* shieldTag = nullptr;
    CDXButton* deleteShieldTag = nullptr;
    CDXCheckBox* shieldEnabled = nullptr;
    CDXStaticText* movementSpline = nullptr;
};
