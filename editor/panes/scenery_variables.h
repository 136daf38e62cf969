#pragma once
// The controls of the scenery pane that a later step of the editor uses; the toolkit owns them.

class CDXCheckBox;
class CDXTextBox;

struct SceneryPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }

    CDXTextBox* name = nullptr;
    CDXCheckBox* hidden = nullptr;
    CDXCheckBox* enabled = nullptr;
};
