#pragma once
// The controls of the formation pane that a later step of the editor uses; the toolkit owns them.
#include "editor/kit/pane_record.h"
#include "editor/kit/pane_rows.h"

class CDXButton;
class CDXSpinBox;
class CDXTextBox;
class CNewLevelEditor;
class PaneEditor;

struct FormationPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }

    CDXButton* stopPlacing = nullptr;
    CDXTextBox* name = nullptr;
    CDXSpinBox* nodeNumber = nullptr;
    CDXButton* nodeDelete = nullptr;
    PaneRows::VectorSpins position{};
    PaneRows::VectorSpins rotation{};
    CDXButton* insertBefore = nullptr;
    CDXButton* insertAfter = nullptr;
    CDXButton* addToStart = nullptr;
    CDXButton* addToEnd = nullptr;
    CDXButton* deleteAll = nullptr;
};

// The formation pane's record, which the pane fills and the editor's top forgets.
inline FormationPaneVariables& FormationPaneRecord() { return KeptPaneRecord<FormationPaneVariables>(); }

// The selected map element's pane, into ElementPaneWindow.
void FillFormationPane(PaneEditor& editor, CNewLevelEditor& levels);
