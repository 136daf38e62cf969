#pragma once
// The controls the node panes' shared rows keep, for the panes' own variable records; the
// toolkit owns them.
#include <array>
#include <cstdint>

class CDXButton;
class CDXCheckBox;
class CDXListBox;
class CDXSpinBox;
class CDXStaticText;
class CDXTextBox;

struct LibraryRowControls {
    CDXStaticText* name = nullptr;
    CDXButton* goToEntity = nullptr;
    CDXButton* breakLink = nullptr;
};

struct WeaponSlotControls {
    CDXListBox* fireButton = nullptr;
    CDXButton* deleteSlot = nullptr;
    CDXStaticText* definition = nullptr;
    CDXButton* goToDefinition = nullptr;
    CDXStaticText* attachTag = nullptr;
    CDXButton* deleteAttachTag = nullptr;
    CDXStaticText* target = nullptr;
    CDXButton* deleteTarget = nullptr;
    CDXStaticText* fireTag = nullptr;
    CDXButton* deleteFireTag = nullptr;
    CDXCheckBox* enabled = nullptr;
};

struct WeaponRowsControls {
    std::array<WeaponSlotControls, 8> slots{};
    CDXButton* addWeapon = nullptr;
};

struct TransformControls {
    std::array<CDXSpinBox*, 3> position{};
    // Yaw, pitch, roll; a sprite node has the roll only.
    std::array<CDXSpinBox*, 3> rotation{};
    // A sprite node has X and Y only.
    std::array<CDXSpinBox*, 3> scale{};
};

struct ParentControls {
    CDXStaticText* parent = nullptr;
    CDXButton* deleteParent = nullptr;
    CDXStaticText* tag = nullptr;
    CDXButton* deleteTag = nullptr;
    CDXCheckBox* usePosition = nullptr;
    CDXCheckBox* useRotation = nullptr;
    CDXCheckBox* useHealth = nullptr;
};

struct VisibilityControls {
    CDXCheckBox* hidden = nullptr;
    CDXCheckBox* enabled = nullptr;
};
