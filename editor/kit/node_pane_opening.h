#pragma once
// The opening every level node's pane shares: nothing without a selected node, the clone's
// and the library instance's tabs, the node window rebuilt from empty (its scroll position
// kept) around the pane's own rows, and a guard that logs what they throw.
class CNewLevelEditor;
class PaneEditor;
struct LevelNode;

// The node the pane is opened on and how it stands to the library.
struct OpenedNode {
    LevelNode& node;
    bool clone;
    bool instance;
    bool skipEntityTail;
};

// What tells the node kinds' openings apart.
struct NodePaneKind {
    // The trace's step label: the pane's fill function.
    const char* traceLabel;
    // A clone's node tabs go, and the strip hides, before its rows.
    bool cloneTabsFirst;
    // A clone's node tabs go after its rows.
    bool cloneTabsAfter;
    // A library instance's entity tabs go before its rows.
    bool instanceTabsFirst;
    void (*buildRows)(PaneEditor& editor, CNewLevelEditor& levels, const OpenedNode& opened);
};

void OpenNodePane(PaneEditor& editor, CNewLevelEditor& levels, const NodePaneKind& kind, bool skipEntityTail);
