#pragma once
// The controls of the collision pane that a later step of the editor uses; the toolkit owns them.

struct CollisionPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }
};
