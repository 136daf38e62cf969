#pragma once
// The controls of the material pane that a later step of the editor uses; the toolkit owns them.

struct MaterialPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }
};
