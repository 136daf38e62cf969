#pragma once
// The controls of the npc generator pane that a later step of the editor uses; the toolkit owns them.
#include "editor/kit/node_pane_controls.h"

class CDXGroupBox;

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
    CDXSpinBox* spawnPosition[3] = {};
    CDXSpinBox* spawnRotation[3] = {};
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
