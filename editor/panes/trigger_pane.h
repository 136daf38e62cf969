#pragma once
// The controls of the trigger pane that a later step of the editor uses; the toolkit owns them.
#include <vector>

#include "editor/kit/element_name_rows.h"
#include "editor/kit/pane_record.h"
#include "editor/kit/shape_size_rows.h"

class CDXButton;
class CDXCheckBox;
class CDXListBox;
class CDXStaticText;
class CDXTextBox;
class CNewLevelEditor;
class PaneEditor;

struct TriggerPaneVariables {
    // Every control null and the delete-button lists empty, their storage released.
    void Forget() { *this = {}; }

    CDXTextBox* name = nullptr;
    PaneRows::VectorSpins position{};
    ShapeRowControls shape;
    CDXListBox* activator = nullptr;
    CDXButton* addEnableTarget = nullptr;
    std::vector<CDXButton*> enableDeleteButtons;
    CDXButton* addDisableTarget = nullptr;
    std::vector<CDXButton*> disableDeleteButtons;
    CDXListBox* action = nullptr;
    CDXStaticText* upgrade = nullptr;
    CDXButton* upgradeDelete = nullptr;
    CDXStaticText* popUp = nullptr;
    CDXButton* popUpDelete = nullptr;
    CDXCheckBox* onceOnly = nullptr;
    ParentRowControls parent;
    CDXCheckBox* enabled = nullptr;
};

// The trigger pane's record, which the pane fills and the editor's top forgets.
inline TriggerPaneVariables& TriggerPaneRecord() { return KeptPaneRecord<TriggerPaneVariables>(); }

// The selected map element's pane, into ElementPaneWindow.
void FillTriggerPane(PaneEditor& editor, CNewLevelEditor& levels);
