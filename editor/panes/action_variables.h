#pragma once
// The controls of the action pane that a later step of the editor uses; the toolkit owns them.
#include <vector>

class CDXButton;

struct ActionPaneVariables {
    // Single controls null; the delete-button lists keep their count with null entries, as the
    // pane empties them itself when it builds again.
    void Forget() {
        for (CDXButton*& button : activateDeleteButtons) button = nullptr;
        for (CDXButton*& button : deactivateDeleteButtons) button = nullptr;
    }

    std::vector<CDXButton*> activateDeleteButtons;
    std::vector<CDXButton*> deactivateDeleteButtons;
};
