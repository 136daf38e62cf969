#pragma once
// The controls of the spline pane that a later step of the editor uses; the toolkit owns them.
#include "editor/kit/pane_record.h"
#include "editor/kit/pane_rows.h"

class CDXButton;
class CDXCheckBox;
class CDXImage;
class CDXListBox;
class CDXSliderBar;
class CDXSpinBox;
class CDXTextBox;
class CNewLevelEditor;
class PaneEditor;

struct SplinePaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }

    CDXButton* stopPlacing = nullptr;
    CDXTextBox* name = nullptr;
    CDXListBox* type = nullptr;
    CDXSpinBox* nodeNumber = nullptr;
    CDXButton* nodeDelete = nullptr;
    PaneRows::VectorSpins position{};
    CDXButton* insertBefore = nullptr;
    CDXButton* insertAfter = nullptr;
    CDXButton* addToStart = nullptr;
    CDXButton* addToEnd = nullptr;
    CDXButton* deleteAll = nullptr;
    CDXButton* mirror[3] = {};
    CDXButton* rotate[3] = {};
    CDXCheckBox* renderInGame = nullptr;
    CDXSpinBox* lineWidth = nullptr;
    CDXImage* colourImage = nullptr;
    CDXImage* colourSwatch = nullptr;
    CDXSliderBar* red = nullptr;
    CDXSliderBar* green = nullptr;
    CDXSliderBar* blue = nullptr;
};

// The spline pane's record, which the pane fills and the editor's top forgets.
inline SplinePaneVariables& SplinePaneRecord() { return KeptPaneRecord<SplinePaneVariables>(); }

// The selected map element's pane, into ElementPaneWindow.
void FillSplinePane(PaneEditor& editor, CNewLevelEditor& levels);
