#pragma once
// The controls of the position pane that a later step of the editor uses; the toolkit owns them.

struct PositionPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }
};
