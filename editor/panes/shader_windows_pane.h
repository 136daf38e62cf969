#pragma once
// The controls of the shader windows pane that a later step of the editor uses; the toolkit owns them.

struct ShaderWindowsPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }
};
