#pragma once
// The selected map element's pane, into ElementPaneWindow, by its kind.
class CNewLevelEditor;
class PaneEditor;

void FillSpherePropertyGrid(PaneEditor& editor, CNewLevelEditor& levels);
