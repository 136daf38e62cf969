#pragma once
// The controls of the collision pane that a later step of the editor uses; the toolkit owns them.
#include <array>
#include <cstdint>

#include "editor/kit/pane_record.h"

class CDXCheckBox;
class CDXImage;
class CDXListBox;
class CDXSliderBar;
class CDXSpinBox;
class CDXStaticText;
class CShaderEditor;
class PaneEditor;

struct CollisionPaneVariables {
    // One entry per collision shape of a model information; the pane fills the first.
    static constexpr int kShapeEntries = 16;
    using AxisSpins = std::array<CDXSpinBox*, 3>;

    // Null again, before the pane is built again.
    void Forget() { *this = {}; }

    CDXStaticText* group = nullptr;
    CDXSpinBox* damage = nullptr;
    CDXSliderBar* damageAtMinSpeed = nullptr;
    CDXSliderBar* damageAtMaxSpeed = nullptr;
    // The model and sprite panes show the sphere radius here too.
    CDXSpinBox* sphereRadius = nullptr;
    CDXStaticText* meshName = nullptr;
    CDXImage* meshImage = nullptr;
    std::array<CDXStaticText*, 3> meshSize{};
    CDXStaticText* meshPolygons = nullptr;
    CDXStaticText* spriteMaskLabel = nullptr;
    CDXCheckBox* spriteMask = nullptr;
    std::array<CDXListBox*, kShapeEntries> primitive{};
    std::array<AxisSpins, kShapeEntries> offset{};
    std::array<AxisSpins, kShapeEntries> scale{};
    std::array<AxisSpins, kShapeEntries> rotation{};
};

// The collision pane's record, which the pane fills and the editor's top forgets.
inline CollisionPaneVariables& CollisionPaneRecord() { return KeptPaneRecord<CollisionPaneVariables>(); }

// The entity editor's collision page of the edited model information.
void BuildCollisionPane(PaneEditor& editor, CShaderEditor& entity, bool clearFirst);
// Nothing for a null list.
void FillCollisionPrimitiveList(CDXListBox* list, int32_t index);
