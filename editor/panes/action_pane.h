#pragma once
// The controls of the action pane that a later step of the editor uses; the toolkit owns them.
#include <vector>

#include "editor/kit/pane_record.h"

class CDXButton;
class CDXListBox;
class CDXStaticText;
class CNewLevelEditor;
class PaneEditor;

struct ActionPaneVariables {
    // Single controls null; the delete-button lists keep their count with null entries, as the
    // pane empties them itself when it builds again.
    void Forget() {
        eventText = upgradeSelfText = upgradeOtherText = popUpNameText = nullptr;
        upgradeSelfDelete = upgradeOtherDelete = popUpDelete = nullptr;
        actionList = nullptr;
        activateAddButton = deactivateAddButton = nullptr;
        for (CDXButton*& button : activateDeleteButtons) button = nullptr;
        for (CDXButton*& button : deactivateDeleteButtons) button = nullptr;
    }

    CDXStaticText* eventText = nullptr;
    CDXStaticText* upgradeSelfText = nullptr;
    // Null where the event has no other entity.
    CDXStaticText* upgradeOtherText = nullptr;
    CDXStaticText* popUpNameText = nullptr;
    CDXButton* upgradeSelfDelete = nullptr;
    CDXButton* upgradeOtherDelete = nullptr;
    CDXButton* popUpDelete = nullptr;
    CDXListBox* actionList = nullptr;
    CDXButton* activateAddButton = nullptr;
    CDXButton* deactivateAddButton = nullptr;
    std::vector<CDXButton*> activateDeleteButtons;
    std::vector<CDXButton*> deactivateDeleteButtons;
};

// The action pane's record, which the pane fills and the editor's top forgets.
inline ActionPaneVariables& ActionPaneRecord() { return KeptPaneRecord<ActionPaneVariables>(); }

// The selected node's actions, into ActionsPage; clear empties the page first.
void BuildActionPane(PaneEditor& editor, CNewLevelEditor& levels, bool clear);
void SetActionPaneData(PaneEditor& editor, CNewLevelEditor& levels);
