#pragma once
// The controls of the tag pane that a later step of the editor uses; the toolkit owns them.
#include <array>

class CDXButton;
class CDXListBox;
class CDXSpinBox;
class CDXTextBox;

struct TagPaneVariables {
    static constexpr int kTags = 16;
    template <typename Control>
    using PerTag = std::array<Control*, kTags>;

    // Null again, before the pane is built again.
    void Forget() { *this = {}; }

    PerTag<CDXTextBox> nameBoxes{};
    PerTag<CDXButton> deleteButtons{};
    PerTag<CDXListBox> typeLists{};
    PerTag<CDXSpinBox> positionX{};
    PerTag<CDXSpinBox> positionY{};
    PerTag<CDXSpinBox> positionZ{};
    PerTag<CDXSpinBox> yaw{};
    PerTag<CDXSpinBox> pitch{};
    PerTag<CDXSpinBox> roll{};
    PerTag<CDXSpinBox> bone{};
    PerTag<CDXSpinBox> vertex{};
    PerTag<CDXSpinBox> face{};
    CDXButton* AddTagButton = nullptr;
};
