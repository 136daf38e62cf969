#pragma once
// The controls of the model pane that a later step of the editor uses; the toolkit owns them.

struct ModelPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }
};
