#pragma once
// The editor's set-up of the pane windows: the node pane on the left, the property tabs with
// their nine pages on the right, the map-element pane in the node pane's place and the
// background window between them. Only the editor makes them; the player never does.
#include <cstdint>

struct PaneWindows;

// Each window made and added to the GUI manager; false, with none left, when the manager is
// missing or refuses one.
bool CreatePaneWindows(PaneWindows& windows, int32_t screenWidth, int32_t screenHeight);
// Every window removed from the manager (which deletes them) and forgotten.
void RemovePaneWindows(PaneWindows& windows);
