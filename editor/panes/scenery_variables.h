#pragma once
// The controls of the scenery pane that a later step of the editor uses; the toolkit owns them.

struct SceneryPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }
};
