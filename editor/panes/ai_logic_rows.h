#pragma once
// The controls of the A.I. logic and active-area rows that a later step of the editor uses; the
// toolkit owns them.
#include <array>
#include <cstdint>

#include "editor/kit/pane_record.h"
#include "game/level/level_node.h"

class CDXButton;
class CDXCheckBox;
class CDXListBox;
class CDXSliderBar;
class CDXSpinBox;
class CDXStaticText;
class CDXWindow;
class CNewLevelEditor;
class PaneEditor;

// One movement step's rows; the value controls in the order they are built.
struct AIStepControls {
    static constexpr int kValueControls = 6;

    CDXStaticText* typeText = nullptr;
    CDXButton* deleteButton = nullptr;
    CDXListBox* fireButtonList = nullptr;
    CDXCheckBox* avoidTeamCheck = nullptr;
    // The entity, spline, formation or state the step names.
    CDXStaticText* nameText = nullptr;
    std::array<CDXSpinBox*, kValueControls> values{};
    CDXListBox* optionList = nullptr;
    CDXSliderBar* weightingSlider = nullptr;
};

struct AIRowsPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }

    std::array<AIStepControls, kStateStepCount> steps{};
    CDXButton* addAITypeButton = nullptr;
    CDXListBox* activeAreaList = nullptr;
    CDXListBox* areaMovementList = nullptr;
    CDXListBox* areaActionList = nullptr;
    CDXStaticText* triggerRegionText = nullptr;
};

// The A.I. logic and active-area rows' record, which the pane fills and the editor's top forgets.
inline AIRowsPaneVariables& AIRowsPaneRecord() { return KeptPaneRecord<AIRowsPaneVariables>(); }

// The rows of one state's four steps and of the active area, at the caller's y cursor.
void AddAILogic(PaneEditor& editor, CNewLevelEditor& levels, const NodeMovementStep* steps, int32_t* y,
                CDXWindow* window, int32_t unused);
void AddActiveArea(PaneEditor& editor, CNewLevelEditor& levels, const ActiveArea& area, int32_t* y,
                   CDXWindow* window, bool npcLike);
