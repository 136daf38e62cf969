#pragma once
// The node property grid: the tabs by node kind, clone and library-instance status, then the
// node kind's pane.
class CNewLevelEditor;
class PaneEditor;

void FillPropertyGrid(PaneEditor& editor, CNewLevelEditor& levels);
