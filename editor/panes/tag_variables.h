#pragma once
// The controls of the tag pane that a later step of the editor uses; the toolkit owns them.

struct TagPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }
};
