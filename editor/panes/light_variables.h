#pragma once
// The controls of the light pane that a later step of the editor uses; the toolkit owns them.

struct LightPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }
};
