#pragma once
// The opening every map element's pane shares: the element pane window rebuilt from empty
// (its scroll position kept) and the previous pane's variables forgotten.
#include "editor/kit/pane_rows.h"

class PaneEditor;

class ElementPaneOpening {
public:
    explicit ElementPaneOpening(PaneEditor& editor);

    CDXWindow* const window;

private:
    PaneWindowRebuild m_rebuild;
};
