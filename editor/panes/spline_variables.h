#pragma once
// The controls of the spline pane that a later step of the editor uses; the toolkit owns them.

struct SplinePaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }
};
