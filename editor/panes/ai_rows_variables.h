#pragma once
// The controls of the ai rows pane that a later step of the editor uses; the toolkit owns them.

struct AIRowsPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }
};
