#pragma once
// The controls of the npc pane that a later step of the editor uses; the toolkit owns them.
// With them the AI state the pane built last and a copy of that state's steps, which the NPC
// generator pane keeps up to date as well.
#include <array>
#include <cstdint>

#include "editor/kit/node_pane_controls.h"
#include "editor/kit/pane_record.h"
#include "game/level/level_node.h"

class CNewLevelEditor;
class PaneEditor;

struct NPCPaneVariables {
    // Null again, before the pane is built again; the state back to 0, its copied steps kept.
    void Forget() {
        const std::array<NodeMovementStep, kStateStepCount> logic = CurrentAILogic;
        *this = {};
        CurrentAILogic = logic;
    }

    CDXTextBox* name = nullptr;
    LibraryRowControls library;
    CDXStaticText* definition = nullptr;
    CDXButton* goToDefinition = nullptr;
    CDXListBox* team = nullptr;
    WeaponRowsControls weapons;
    TransformControls transform;
    ParentControls parent;
    VisibilityControls visibility;
    CDXTextBox* stateName = nullptr;

    int32_t CurrentAIState = 0;
    std::array<NodeMovementStep, kStateStepCount> CurrentAILogic{};
};

// The npc pane's record, which the pane fills and the editor's top forgets.
inline NPCPaneVariables& NPCPaneRecord() { return KeptPaneRecord<NPCPaneVariables>(); }

// The selected node's pane, into NodePaneWindow. With skipEntityTail false (as FillPropertyGrid
// calls it) it also builds the tab pages; true builds its own rows and pages only.
void FillNPCPane(PaneEditor& editor, CNewLevelEditor& levels, bool skipEntityTail);
