#pragma once
// The controls of the trigger pane that a later step of the editor uses; the toolkit owns them.
#include <vector>

class CDXButton;

struct TriggerPaneVariables {
    // Every control null and the delete-button lists empty, their storage released.
    void Forget() { *this = {}; }

    std::vector<CDXButton*> enableDeleteButtons;
    std::vector<CDXButton*> disableDeleteButtons;
};
