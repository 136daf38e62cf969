#pragma once
// The controls of the camera shot pane that a later step of the editor uses; the toolkit owns them.
#include "editor/kit/element_name_rows.h"
#include "editor/kit/pane_record.h"

class CDXButton;
class CDXCheckBox;
class CDXImage;
class CDXListBox;
class CDXSpinBox;
class CDXStaticText;
class CDXTextBox;
class CNewLevelEditor;
class PaneEditor;

struct CameraShotPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }

    CDXTextBox* name = nullptr;
    CDXImage* preview = nullptr;
    PaneRows::VectorSpins position{};
    PaneRows::VectorSpins rotation{};
    CDXStaticText* trackingEntity = nullptr;
    CDXButton* trackingEntityButton = nullptr;
    CDXSpinBox* trackingDistance = nullptr;
    CDXListBox* trackingStyle = nullptr;
    PaneRows::VectorSpins targetOffset{};
    CDXListBox* movementStyle = nullptr;
    CDXStaticText* followSpline = nullptr;
    CDXSpinBox* speed = nullptr;
    PaneRows::VectorSpins velocity{};
    CDXCheckBox* lock[3] = {};
    CDXStaticText* cameraActiveArea = nullptr;
    CDXButton* cameraActiveAreaButton = nullptr;
    CDXStaticText* targetActiveArea = nullptr;
    CDXButton* targetActiveAreaButton = nullptr;
    PaneRows::VectorSpins rotationThreshold{};
    CDXSpinBox* distanceThreshold = nullptr;
    CDXSpinBox* fieldOfView = nullptr;
    CDXListBox* transitionType = nullptr;
    ParentRowControls parent;
    CDXButton* editorCameraView = nullptr;
    CDXCheckBox* startingShot = nullptr;
};

// The camera shot pane's record, which the pane fills and the editor's top forgets.
inline CameraShotPaneVariables& CameraShotPaneRecord() { return KeptPaneRecord<CameraShotPaneVariables>(); }

// The selected map element's pane, into ElementPaneWindow.
void FillCameraShotPane(PaneEditor& editor, CNewLevelEditor& levels);
