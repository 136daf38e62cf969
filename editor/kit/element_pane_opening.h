#pragma once
// The opening every map element's pane shares: the element pane window rebuilt from empty
// (its scroll position kept). The element property grid has forgotten the previous pane's
// record before.
#include "editor/kit/pane_rows.h"

class PaneEditor;

class ElementPaneOpening {
public:
    explicit ElementPaneOpening(PaneEditor& editor);

    CDXWindow* const window;

private:
    PaneWindowRebuild m_rebuild;
};
