#pragma once
// The controls of the checkpoint pane that a later step of the editor uses; the toolkit owns them.
#include "editor/kit/element_name_rows.h"
#include "editor/kit/shape_size_rows.h"

class CDXCheckBox;
class CDXTextBox;

struct CheckpointPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }

    CDXTextBox* name = nullptr;
    PaneRows::VectorSpins position{};
    ShapeRowControls shape;
    ParentRowControls parent;
    CDXCheckBox* enabled = nullptr;
};
