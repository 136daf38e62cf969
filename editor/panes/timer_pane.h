#pragma once
// The controls of the timer pane that a later step of the editor uses; the toolkit owns them.
#include <vector>

#include "editor/kit/pane_record.h"
#include "editor/kit/pane_rows.h"

class CDXButton;
class CDXCheckBox;
class CDXListBox;
class CDXSpinBox;
class CDXStaticText;
class CDXTextBox;
class CNewLevelEditor;
class PaneEditor;

struct TimerPaneVariables {
    // Every control null and the delete-button lists empty, their storage released.
    void Forget() { *this = {}; }

    CDXTextBox* name = nullptr;
    PaneRows::VectorSpins position{};
    CDXSpinBox* time = nullptr;
    CDXCheckBox* increment = nullptr;
    CDXCheckBox* repeat = nullptr;
    CDXListBox* resetBehaviour = nullptr;
    CDXButton* addEnableTarget = nullptr;
    std::vector<CDXButton*> enableDeleteButtons;
    CDXButton* addDisableTarget = nullptr;
    std::vector<CDXButton*> disableDeleteButtons;
    CDXListBox* action = nullptr;
    CDXStaticText* upgrade = nullptr;
    CDXButton* upgradeDelete = nullptr;
    CDXStaticText* popUp = nullptr;
    CDXButton* popUpDelete = nullptr;
    CDXCheckBox* enabled = nullptr;
};

// The timer pane's record, which the pane fills and the editor's top forgets.
inline TimerPaneVariables& TimerPaneRecord() { return KeptPaneRecord<TimerPaneVariables>(); }

// The selected map element's pane, into ElementPaneWindow.
void FillTimerPane(PaneEditor& editor, CNewLevelEditor& levels);
