#pragma once
// Every builder of the editors' property panes. Each pane is built in its own file of
// editor/panes/, into its window of PaneEditor, keeping the controls later steps use in its
// record of PaneEditor::variables. Panes show copies of the values and write nothing back.
#include <cstdint>

#include "game/level/level_node.h"

class CDXListBox;
class CDXWindow;
class CNewLevelEditor;
class CShaderEditor;
class PaneEditor;

// The node property grid: the tabs by node kind, clone and library-instance status, then the
// node kind's pane.
void FillPropertyGrid(PaneEditor& editor, CNewLevelEditor& levels);

// The level nodes' panes, into NodePaneWindow. With skipEntityTail false (as FillPropertyGrid
// calls them) they also build the tab pages; true builds their own rows and pages only.
void FillSceneryPane(PaneEditor& editor, CNewLevelEditor& levels, bool skipEntityTail);
void FillPlayerPane(PaneEditor& editor, CNewLevelEditor& levels, bool skipEntityTail);
void FillNPCPane(PaneEditor& editor, CNewLevelEditor& levels, bool skipEntityTail);
void FillObjectPane(PaneEditor& editor, CNewLevelEditor& levels, bool skipEntityTail);
void FillNPCGeneratorPane(PaneEditor& editor, CNewLevelEditor& levels, bool skipEntityTail);

// The selected node's actions, into ActionsPage; clear empties the page first.
void BuildActionPane(PaneEditor& editor, CNewLevelEditor& levels, bool clear);
void SetActionPaneData(PaneEditor& editor, CNewLevelEditor& levels);

// The rows of one state's four steps and of the active area, at the caller's y cursor.
void AddAILogic(PaneEditor& editor, CNewLevelEditor& levels, const NodeMovementStep* steps, int32_t* y,
                CDXWindow* window, int32_t unused);
void AddActiveArea(PaneEditor& editor, CNewLevelEditor& levels, const ActiveArea& area, int32_t* y,
                   CDXWindow* window, bool npcLike);

// The current level's background, into BackgroundWindow when it exists.
void BuildBackgroundSettings(PaneEditor& editor, CNewLevelEditor& levels);

// The selected map element's pane, into ElementPaneWindow, by its kind.
void FillSpherePropertyGrid(PaneEditor& editor, CNewLevelEditor& levels);
void FillLightPane(PaneEditor& editor, CNewLevelEditor& levels);
void FillCameraShotPane(PaneEditor& editor, CNewLevelEditor& levels);
void FillSplinePane(PaneEditor& editor, CNewLevelEditor& levels);
void FillFormationPane(PaneEditor& editor, CNewLevelEditor& levels);
void FillLinePane(PaneEditor& editor, CNewLevelEditor& levels);
void FillTriggerPane(PaneEditor& editor, CNewLevelEditor& levels);
void FillPositionPane(PaneEditor& editor, CNewLevelEditor& levels);
void FillSoundPane(PaneEditor& editor, CNewLevelEditor& levels);
void FillParticlePane(PaneEditor& editor, CNewLevelEditor& levels);
void FillTimerPane(PaneEditor& editor, CNewLevelEditor& levels);
void FillCheckpointPane(PaneEditor& editor, CNewLevelEditor& levels);

// The entity editor's panes of the edited entity (CShaderEditor's Edited* fields).
// Every caller passes rebuildOthers true.
void BuildShaderWindows(PaneEditor& editor, CShaderEditor& entity, bool rebuildOthers);
// After BuildShaderWindows; the flag is unused.
void BuildModelPane(PaneEditor& editor, CShaderEditor& entity, bool unused);
void BuildSpritePane(PaneEditor& editor, CShaderEditor& entity, bool unused);
void BuildMaterialPane(PaneEditor& editor, CShaderEditor& entity, bool clearFirst);
void BuildPhysicsPane(PaneEditor& editor, CShaderEditor& entity, bool clearFirst);
void BuildCollisionPane(PaneEditor& editor, CShaderEditor& entity, bool clearFirst);
// Nothing for a null list.
void FillCollisionPrimitiveList(CDXListBox* list, int32_t index);
void BuildTagPane(PaneEditor& editor, CShaderEditor& entity, bool clearFirst);
// Nothing for a null list.
void FillTagTypeList(CDXListBox* list, int32_t type);
// Into the window given (may be null).
void BuildEffectsPane(PaneEditor& editor, CShaderEditor& entity, CDXWindow* window, bool hasModel,
                      int32_t nodeKind);
void SetEffectsPaneData(PaneEditor& editor, CShaderEditor& entity);
