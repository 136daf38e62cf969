#pragma once
// The controls of the sprite pane that a later step of the editor uses; the toolkit owns them.

struct SpritePaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }
};
