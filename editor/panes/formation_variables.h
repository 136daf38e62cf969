#pragma once
// The controls of the formation pane that a later step of the editor uses; the toolkit owns them.

struct FormationPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }
};
