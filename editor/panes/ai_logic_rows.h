#pragma once
// The controls of the A.I. logic and active-area rows that a later step of the editor uses; the
// toolkit owns them.
#include <array>

#include "game/level/level_node.h"

class CDXButton;
class CDXCheckBox;
class CDXListBox;
class CDXSliderBar;
class CDXSpinBox;
class CDXStaticText;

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
