/*
 * Puts one fixed line of text into the window given.
 */
#include "editor/panes/no_model_rows.h"

#include "editor/kit/placed_controls.h"

void AddNoModelSelectedLabel(CDXWindow* window) { PlacedControls(window).Text(100, 45, u"No Model Selected", 120); }
