#pragma once
// The controls of the model pane that a later step of the editor uses; the toolkit owns them.
#include <array>

#include "editor/kit/pane_record.h"

class CDXImage;
class CDXSpinBox;
class CDXStaticText;
class CShaderEditor;
class PaneEditor;

struct ModelPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }

    // The node panes write the model file's name here; the thumbnail is looked up by it.
    CDXStaticText* name = nullptr;
    CDXImage* image = nullptr;
    std::array<CDXStaticText*, 3> size{};
    CDXStaticText* polygons = nullptr;
    std::array<CDXSpinBox*, 3> scale{};
    // Yaw, pitch and roll; null while the rotation rows are not shown.
    std::array<CDXSpinBox*, 3> rotation{};
};

// The model pane's record, which the pane fills and the editor's top forgets.
inline ModelPaneVariables& ModelPaneRecord() { return KeptPaneRecord<ModelPaneVariables>(); }

// The entity editor's model page, after BuildShaderWindows; the flag is unused.
void BuildModelPane(PaneEditor& editor, CShaderEditor& entity, bool unused);
