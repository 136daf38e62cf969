#pragma once
// The controls of the sprite pane that a later step of the editor uses; the toolkit owns them.
#include <array>

#include "editor/kit/pane_record.h"

class CDXCheckBox;
class CDXImage;
class CDXListBox;
class CDXSpinBox;
class CShaderEditor;
class PaneEditor;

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

// The sprite pane's record, which the pane fills and the editor's top forgets.
inline SpritePaneVariables& SpritePaneRecord() { return KeptPaneRecord<SpritePaneVariables>(); }

// The entity editor's sprite page, after BuildShaderWindows; the flag is unused.
void BuildSpritePane(PaneEditor& editor, CShaderEditor& entity, bool unused);
