#pragma once
// The controls of the background pane that a later step of the editor uses; the toolkit owns them.

struct BackgroundPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }
};
