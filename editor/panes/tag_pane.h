#pragma once
// The controls of the tag pane that a later step of the editor uses; the toolkit owns them.
#include <array>
#include <cstdint>

#include "editor/kit/pane_record.h"

class CDXButton;
class CDXListBox;
class CDXSpinBox;
class CDXTextBox;
class CShaderEditor;
class PaneEditor;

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

// The tag pane's record, which the pane fills and the editor's top forgets.
inline TagPaneVariables& TagPaneRecord() { return KeptPaneRecord<TagPaneVariables>(); }

// The entity editor's tag page of the edited model information.
void BuildTagPane(PaneEditor& editor, CShaderEditor& entity, bool clearFirst);
// Nothing for a null list.
void FillTagTypeList(CDXListBox* list, int32_t type);
