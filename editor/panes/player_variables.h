#pragma once
// The controls of the player pane that a later step of the editor uses; the toolkit owns them.

struct PlayerPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }
};
