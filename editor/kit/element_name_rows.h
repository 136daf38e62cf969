#pragma once
// The rows of the map-element panes that show a referenced object by its name: the parent
// entity and its tag point, the upgrade and the HUD pop-up. A missing object shows "None".
#include <cstdint>

#include "editor/kit/element_rows.h"

class CDXButton;
class CNewLevelEditor;

struct ParentRowControls {
    CDXStaticText* parentName = nullptr;
    CDXButton* parentDelete = nullptr;
    CDXStaticText* tagName = nullptr;
    CDXButton* tagDelete = nullptr;
};

// "Parent Entity" (label at x0 + 10) and, 24 below, "Tag" (label at x0 + 40), each a value
// text of the width with a delete picture button; the cursor ends on "Tag".
ParentRowControls AddParentRows(ElementRows& rows, CNewLevelEditor& levels, int32_t parentUID, int32_t tagIndex,
                                int32_t width, bool tagHelp = false);

// A value text of the upgrade's name (the definitions' first for an unknown id), 120 wide.
CDXStaticText* UpgradeNameText(ElementRows& rows, int32_t upgradeId);
// A value text of the pop-up's name, "None" for -1 or a pop-up the HUD lacks.
CDXStaticText* PopUpNameText(ElementRows& rows, int32_t popUpUID);
