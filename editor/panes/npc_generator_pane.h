#pragma once
// The controls of the npc generator pane that a later step of the editor uses; the toolkit owns them.
#include <array>

#include "editor/kit/node_pane_controls.h"
#include "editor/kit/pane_record.h"

class CDXGroupBox;
class CNewLevelEditor;
class PaneEditor;

struct NPCGeneratorPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }

    CDXButton* stopPlacing = nullptr;
    CDXTextBox* name = nullptr;
    LibraryRowControls library;
    CDXStaticText* definition = nullptr;
    CDXButton* goToDefinition = nullptr;
    CDXListBox* team = nullptr;
    WeaponRowsControls weapons;
    CDXSpinBox* minSpawnTime = nullptr;
    CDXSpinBox* maxSpawnTime = nullptr;
    CDXSpinBox* minGenerated = nullptr;
    CDXSpinBox* maxGenerated = nullptr;
    CDXSpinBox* maxActive = nullptr;
    CDXSpinBox* maxCanGenerate = nullptr;
    CDXListBox* coordinates = nullptr;
    CDXSpinBox* spawnPointNumber = nullptr;
    std::array<CDXSpinBox*, 3> spawnPosition{};
    std::array<CDXSpinBox*, 3> spawnRotation{};
    CDXButton* deletePoint = nullptr;
    CDXButton* deleteAllPoints = nullptr;
    CDXButton* insertBefore = nullptr;
    CDXButton* insertAfter = nullptr;
    CDXButton* addToStart = nullptr;
    CDXButton* addToEnd = nullptr;
    CDXGroupBox* spawnPointBox = nullptr;
    CDXCheckBox* hidden = nullptr;
    CDXCheckBox* enabled = nullptr;
};

// The npc generator pane's record, which the pane fills and the editor's top forgets.
inline NPCGeneratorPaneVariables& NPCGeneratorPaneRecord() { return KeptPaneRecord<NPCGeneratorPaneVariables>(); }

// The selected node's pane, into NodePaneWindow. With skipEntityTail false (as FillPropertyGrid
// calls it) it also builds the tab pages; true builds its own rows and pages only.
void FillNPCGeneratorPane(PaneEditor& editor, CNewLevelEditor& levels, bool skipEntityTail);
