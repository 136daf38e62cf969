#pragma once
// The controls of the formation pane that a later step of the editor uses; the toolkit owns them.
#include "editor/kit/pane_rows.h"

class CDXButton;
class CDXSpinBox;
class CDXTextBox;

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
