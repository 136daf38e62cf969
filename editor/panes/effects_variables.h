#pragma once
// The controls of the effects pane that a later step of the editor uses; the toolkit owns them.

struct EffectsPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }
};
