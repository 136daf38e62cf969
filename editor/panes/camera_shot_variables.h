#pragma once
// The controls of the camera shot pane that a later step of the editor uses; the toolkit owns them.

struct CameraShotPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }
};
