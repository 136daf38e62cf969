#pragma once
// The editor floor's state behind the property panes: the windows they go into, the controls
// they keep for later steps and whether the selected node has a model. The selection itself
// (node, kind, map element, placement mode, grid-filled flag) is the level container's.
#include <cstdint>

#include "editor/panes/pane_variables.h"
#include "editor/kit/pane_windows.h"

class PaneEditor {
public:
    // Every pane variable of the level and entity editors null; the toolkit's controls stay.
    void ClearPaneVariables();

    PaneWindows windows;
    PaneVariables variables;
    // The selected node has a model (mesh); set by FillPropertyGrid, read by the collision pane.
    bool HasModel = false;
    // The generator pane's shown spawn point, from 0; a generator node's rotation query reads it.
    int32_t CurrentSpawnPoint = 0;
    // The spline's control point and the formation's slot that their panes show, from 0.
    int32_t SelectedSplineNode = 0;
    int32_t SelectedFormationSlot = 0;
};
