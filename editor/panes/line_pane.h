#pragma once
// The controls of the line pane that a later step of the editor uses; the toolkit owns them.

struct LinePaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }
};
