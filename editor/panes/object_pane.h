#pragma once
// The controls of the object pane that a later step of the editor uses; the toolkit owns them.
#include "editor/kit/node_pane_controls.h"

struct ObjectPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }

    CDXTextBox* name = nullptr;
    LibraryRowControls library;
    TransformControls transform;
    ParentControls parent;
    VisibilityControls visibility;
};
