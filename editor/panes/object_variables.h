#pragma once
// The controls of the object pane that a later step of the editor uses; the toolkit owns them.

struct ObjectPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }
};
