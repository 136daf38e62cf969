#pragma once
// The controls of the sound pane that a later step of the editor uses; the toolkit owns them.

struct SoundPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }
};
