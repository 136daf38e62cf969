#pragma once
// The controls of the physics pane that a later step of the editor uses; the toolkit owns them.

struct PhysicsPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }
};
