#pragma once
// The controls of the position pane that a later step of the editor uses; the toolkit owns them.
#include "editor/kit/pane_rows.h"

class CDXTextBox;

struct PositionPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }

    CDXTextBox* name = nullptr;
    PaneRows::VectorSpins position{};
};
