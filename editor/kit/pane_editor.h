#pragma once
// The editor floor's state behind the property panes: the windows they go into and the little
// they share (whether the selected node has a model, the shown spawn point, control point and
// formation slot). Each pane keeps its own record of controls in its header; the selection
// itself (node, kind, map element, placement mode, grid-filled flag) is the level container's.
#include <cstdint>

#include "editor/kit/pane_windows.h"

class PaneEditor {
public:
    PaneWindows windows;
    // The selected node has a model (mesh); set by FillPropertyGrid, read by the collision pane.
    bool HasModel = false;
    // The generator pane's shown spawn point, from 0; a generator node's rotation query reads it.
    int32_t CurrentSpawnPoint = 0;
    // The spline's control point and the formation's slot that their panes show, from 0.
    int32_t SelectedSplineNode = 0;
    int32_t SelectedFormationSlot = 0;
};
