#pragma once
// The one row the physics and collision panes show when no model information is edited.
class CDXWindow;

void AddNoModelSelectedLabel(CDXWindow* window);
