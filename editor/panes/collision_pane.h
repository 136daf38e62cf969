#pragma once
// The controls of the collision pane that a later step of the editor uses; the toolkit owns them.
#include <array>

class CDXCheckBox;
class CDXImage;
class CDXListBox;
class CDXSliderBar;
class CDXSpinBox;
class CDXStaticText;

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
