#pragma once
// The controls of the sprite pane that a later step of the editor uses; the toolkit owns them.
#include <array>

class CDXCheckBox;
class CDXImage;
class CDXListBox;
class CDXSpinBox;

struct SpritePaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }

    CDXImage* image = nullptr;
    // Null while the rotation rows are not shown.
    CDXSpinBox* rotation = nullptr;
    std::array<CDXSpinBox*, 2> scale{};
    CDXCheckBox* flipX = nullptr;
    CDXCheckBox* flipY = nullptr;
    CDXCheckBox* billboard = nullptr;
    CDXListBox* visualDirections = nullptr;
    CDXListBox* directionMethod = nullptr;
};
