#pragma once
// The controls of the checkpoint pane that a later step of the editor uses; the toolkit owns them.
#include "editor/kit/element_name_rows.h"
#include "editor/kit/pane_record.h"
#include "editor/kit/shape_size_rows.h"

class CDXCheckBox;
class CDXTextBox;
class CNewLevelEditor;
class PaneEditor;

struct CheckpointPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }

    CDXTextBox* name = nullptr;
    PaneRows::VectorSpins position{};
    ShapeRowControls shape;
    ParentRowControls parent;
    CDXCheckBox* enabled = nullptr;
};

// The checkpoint pane's record, which the pane fills and the editor's top forgets.
inline CheckpointPaneVariables& CheckpointPaneRecord() { return KeptPaneRecord<CheckpointPaneVariables>(); }

// The selected map element's pane, into ElementPaneWindow.
void FillCheckpointPane(PaneEditor& editor, CNewLevelEditor& levels);
