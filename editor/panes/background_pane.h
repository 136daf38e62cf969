#pragma once
// The controls of the background pane that a later step of the editor uses; the toolkit owns them.
#include <array>

#include "editor/kit/pane_record.h"
#include "game/level/level_map.h"

class CDXButton;
class CDXCheckBox;
class CDXImage;
class CDXListBox;
class CDXSliderBar;
class CDXSpinBox;
class CDXStaticText;
class CNewLevelEditor;
class PaneEditor;

// A named asset row: its name, delete button and thumbnail.
struct BackgroundAssetControls {
    CDXStaticText* nameText = nullptr;
    CDXButton* deleteButton = nullptr;
    CDXImage* image = nullptr;
};

// One layer's block; the wrap box for sprite layers, the density for generated ones.
struct BackgroundLayerControls {
    CDXImage* image = nullptr;
    CDXButton* deleteButton = nullptr;
    CDXSpinBox* scaleX = nullptr;
    CDXSpinBox* scaleY = nullptr;
    CDXSpinBox* rotation = nullptr;
    CDXListBox* movementList = nullptr;
    CDXSliderBar* densitySlider = nullptr;
    CDXSpinBox* speed = nullptr;
    CDXCheckBox* wrapCheck = nullptr;
    CDXSliderBar* depthSlider = nullptr;
};

struct BackgroundPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }

    BackgroundAssetControls cubeMap;
    BackgroundAssetControls entity;
    std::array<CDXSpinBox*, 3> entityScale{};
    std::array<CDXSpinBox*, 3> entityRotation{};
    std::array<BackgroundLayerControls, kBackgroundLayerCount> spriteLayers{};
    CDXButton* addSpriteLayerButton = nullptr;
    CDXImage* colourSwatch = nullptr;
    std::array<CDXSliderBar*, 3> colourSliders{};
    BackgroundAssetControls video;
    std::array<BackgroundLayerControls, kBackgroundLayerCount> generatedLayers{};
    CDXButton* addGeneratedLayerButton = nullptr;
};

// The background pane's record, which the pane fills and the editor's top forgets.
inline BackgroundPaneVariables& BackgroundPaneRecord() { return KeptPaneRecord<BackgroundPaneVariables>(); }

// The current level's background, into BackgroundWindow when it exists.
void BuildBackgroundSettings(PaneEditor& editor, CNewLevelEditor& levels);
