#pragma once
// The controls of the npc pane that a later step of the editor uses; the toolkit owns them.

struct NPCPaneVariables {
    // Null again, before the pane is built again.
    void Forget() { *this = {}; }
};
