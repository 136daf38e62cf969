#pragma once
// The windows that receive the property panes. Each stays null until the editor's window
// set-up makes it, which the player never runs.
class CDXTabStrip;
class CDXWindow;

// Tab numbers of the node property grid.
enum PropertyTab : int {
    kSpriteOrModelTab = 1,
    kMaterialTab = 2,
    kCollisionsTab = 3,
    kPhysicsTab = 4,
    kTagsTab = 5,
    kActionsTab = 6,
    kEffectsTab = 7,
    kAITab = 8,
    kLastPropertyTab = 9,
};

struct PaneWindows {
    // The node property grid's tab strip; each tab shows one of the pages.
    CDXTabStrip* PropertyTabs = nullptr;
    CDXWindow* SpritePage = nullptr;
    CDXWindow* ModelPage = nullptr;
    CDXWindow* MaterialPage = nullptr;
    CDXWindow* CollisionsPage = nullptr;
    CDXWindow* PhysicsPage = nullptr;
    CDXWindow* TagsPage = nullptr;
    CDXWindow* ActionsPage = nullptr;
    CDXWindow* EffectsPage = nullptr;
    CDXWindow* AIPage = nullptr;
    CDXWindow* NodePaneWindow = nullptr;
    CDXWindow* ElementPaneWindow = nullptr;
    CDXWindow* BackgroundWindow = nullptr;
};
