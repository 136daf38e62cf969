#pragma once
// The controls of the light pane that a later step of the editor uses; the toolkit owns them.
#include "editor/kit/element_name_rows.h"
#include "editor/kit/pane_record.h"

class CDXCheckBox;
class CDXImage;
class CDXListBox;
class CDXSliderBar;
class CDXSpinBox;
class CDXTextBox;
class CNewLevelEditor;
class PaneEditor;

struct LightPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }

    CDXTextBox* name = nullptr;
    CDXListBox* type = nullptr;
    PaneRows::VectorSpins position{};
    PaneRows::VectorSpins rotation{};
    CDXImage* colourImage = nullptr;
    CDXImage* colourSwatch = nullptr;
    CDXSliderBar* red = nullptr;
    CDXSliderBar* green = nullptr;
    CDXSliderBar* blue = nullptr;
    CDXSpinBox* range = nullptr;
    CDXSpinBox* innerAngle = nullptr;
    CDXSpinBox* outerAngle = nullptr;
    CDXCheckBox* castShadows = nullptr;
    ParentRowControls parent;
    CDXCheckBox* enabled = nullptr;
};

// The light pane's record, which the pane fills and the editor's top forgets.
inline LightPaneVariables& LightPaneRecord() { return KeptPaneRecord<LightPaneVariables>(); }

// The selected map element's pane, into ElementPaneWindow.
void FillLightPane(PaneEditor& editor, CNewLevelEditor& levels);
