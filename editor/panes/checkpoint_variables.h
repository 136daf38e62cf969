#pragma once
// The controls of the checkpoint pane that a later step of the editor uses; the toolkit owns them.

struct CheckpointPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }
};
