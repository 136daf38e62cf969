#pragma once
// The controls of the effects pane that a later step of the editor uses; the toolkit owns them.
#include <array>
#include <cstdint>

#include "editor/kit/pane_record.h"

class CDXButton;
class CDXCheckBox;
class CDXImage;
class CDXSliderBar;
class CDXSpinBox;
class CDXStaticText;
class CDXWindow;
class CShaderEditor;
class PaneEditor;

struct EffectsPaneVariables {
    static constexpr int kLabelCapacity = 23;
    using Spins = std::array<CDXSpinBox*, 3>;

    // Null again, before the pane is built again.
    void Forget() { *this = {}; }

    // Every label, in build order.
    std::array<CDXStaticText*, kLabelCapacity> labels{};
    int labelCount = 0;
    CDXStaticText* eventText = nullptr;
    CDXStaticText* particleText = nullptr;
    CDXImage* particleImage = nullptr;
    CDXButton* particleDelete = nullptr;
    // x, y, z; without a model no z.
    Spins scale{};
    // Yaw, pitch, roll; without a model only the roll's.
    Spins rotation{};
    CDXStaticText* tagText = nullptr;
    CDXButton* tagDelete = nullptr;
    Spins bank{};
    CDXCheckBox* selfRighting = nullptr;
    Spins rotationOffset{};
    CDXStaticText* animationText = nullptr;
    CDXButton* animationDelete = nullptr;
    CDXStaticText* soundText = nullptr;
    CDXButton* soundDelete = nullptr;
    CDXImage* spriteImage = nullptr;
    CDXButton* spriteDelete = nullptr;
    CDXCheckBox* outerGlow = nullptr;
    CDXSpinBox* outerGlowDuration = nullptr;
    CDXCheckBox* innerGlow = nullptr;
    CDXSpinBox* innerGlowDuration = nullptr;
    CDXCheckBox* cameraShake = nullptr;
    CDXCheckBox* cameraRoll = nullptr;
    CDXSpinBox* cameraShakeDuration = nullptr;
    CDXSliderBar* cameraShakeSeverity = nullptr;
    CDXCheckBox* microPause = nullptr;
    CDXCheckBox* slowMotion = nullptr;
    CDXSpinBox* slowMotionDuration = nullptr;
    CDXSliderBar* slowMotionSpeed = nullptr;
    CDXStaticText* cameraShotText = nullptr;
};

// The effects pane's record, which the pane fills and the editor's top forgets.
inline EffectsPaneVariables& EffectsPaneRecord() { return KeptPaneRecord<EffectsPaneVariables>(); }

// The entity editor's effects page, into the window given (may be null).
void BuildEffectsPane(PaneEditor& editor, CShaderEditor& entity, CDXWindow* window, bool hasModel,
                      int32_t nodeKind);
void SetEffectsPaneData(PaneEditor& editor, CShaderEditor& entity);
