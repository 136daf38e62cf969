#pragma once
// The controls of the particle pane that a later step of the editor uses; the toolkit owns them.
#include "editor/kit/pane_record.h"
#include "editor/kit/pane_rows.h"

class CDXCheckBox;
class CDXImage;
class CDXSpinBox;
class CDXStaticText;
class CDXTextBox;
class CNewLevelEditor;
class PaneEditor;

struct ParticlePaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }

    CDXTextBox* name = nullptr;
    PaneRows::VectorSpins position{};
    PaneRows::VectorSpins rotation{};
    CDXSpinBox* radiusScale = nullptr;
    PaneRows::VectorSpins scale{};
    CDXStaticText* definition = nullptr;
    CDXImage* preview = nullptr;
    CDXCheckBox* attachToCamera = nullptr;
    PaneRows::VectorSpins cameraOffset{};
    CDXCheckBox* enabled = nullptr;
};

// The particle pane's record, which the pane fills and the editor's top forgets.
inline ParticlePaneVariables& ParticlePaneRecord() { return KeptPaneRecord<ParticlePaneVariables>(); }

// The selected map element's pane, into ElementPaneWindow.
void FillParticlePane(PaneEditor& editor, CNewLevelEditor& levels);
