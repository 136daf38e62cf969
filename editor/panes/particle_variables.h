#pragma once
// The controls of the particle pane that a later step of the editor uses; the toolkit owns them.

struct ParticlePaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }
};
