#pragma once
// The controls of the scenery pane that a later step of the editor uses; the toolkit owns them.
#include "editor/kit/node_pane_controls.h"

struct SceneryPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }

    CDXTextBox* name = nullptr;
    LibraryRowControls library;
    TransformControls transform;
    VisibilityControls visibility;
};
