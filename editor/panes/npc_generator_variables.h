#pragma once
// The controls of the npc generator pane that a later step of the editor uses; the toolkit owns them.

struct NPCGeneratorPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }
};
