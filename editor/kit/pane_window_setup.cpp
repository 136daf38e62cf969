/*
 * Makes the editor's pane windows, hands them to the GUI manager and ties the property pages to a
 * tab strip. Each pointer is stored in PaneWindows as soon as its window is accepted, so a failure
 * at any point can be undone by RemovePaneWindows, which skips the null ones. The GUI manager must
 * exist before the windows are made.
 */
#include "editor/kit/pane_window_setup.h"

#include <algorithm>
#include <array>

#include "editor/kit/pane_windows.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/gui_window.h"
#include "engine/gui/tab_strip.h"

namespace {

// The rows reach 330 pixels past the left frame (a delete button at 310, 20 wide); the frame
// and the scroll bar, which takes its width out of the client area, come on top.
constexpr int32_t kColumnWidth = 360;

// The page is a pointer to a member, so one table serves both to fill the fields of a PaneWindows
// and to remove them; a tab below 0 means off the strip.
struct PageLayout {
    CDXWindow* PaneWindows::*page;
    int tab;
    const char16_t* title;
};

// The tab each page starts on; the sprite page shares tab 1 with the model page and starts
// off the strip.
constexpr std::array<PageLayout, 9> kPages{{
    {&PaneWindows::SpritePage, -1, u"Sprite"},
    {&PaneWindows::ModelPage, kSpriteOrModelTab, u"Model"},
    {&PaneWindows::MaterialPage, kMaterialTab, u"Material"},
    {&PaneWindows::CollisionsPage, kCollisionsTab, u"Collisions"},
    {&PaneWindows::PhysicsPage, kPhysicsTab, u"Physics"},
    {&PaneWindows::TagsPage, kTagsTab, u"Tags"},
    {&PaneWindows::ActionsPage, kActionsTab, u"Actions"},
    {&PaneWindows::EffectsPage, kEffectsTab, u"Effects"},
    {&PaneWindows::AIPage, kAITab, u"AI"},
}};

CDXWindow* MakeWindow(const char16_t* title, int32_t x, int32_t y, int32_t w, int32_t h) {
    auto* window = new CDXWindow;
    window->Create(x, y, w, h, title, 0, kGuiWhite, kGuiWhite, true, nullptr);
    // Once added, the window belongs to the manager. A refused one is still ours, so it is
    // destroyed and deleted here.
    if (g_pDXGUIManager->AddWindow(window)) return window;
    window->Destroy();
    delete window;
    return nullptr;
}

bool MakePages(PaneWindows& windows, int32_t x, int32_t height) {
    windows.PropertyTabs = g_pDXGUIManager->AddTabStrip();
    if (!windows.PropertyTabs) return false;
    for (const PageLayout& layout : kPages) {
        CDXWindow* page = MakeWindow(layout.title, x, 0, kColumnWidth, height);
        if (!page) return false;
        // Stored before anything else is done with it: if the fourth page fails, the first three
        // are already on record for the clean-up.
        windows.*layout.page = page;
        if (layout.tab < 0) {
            page->SetVisible(false, true);
        } else {
            CDXWindow::SetTab(windows.PropertyTabs, layout.tab, layout.title, page);
        }
    }
    CDXWindow::SetTabIndex(windows.PropertyTabs, kSpriteOrModelTab);
    windows.PropertyTabs->ShowCurrentPageOnly();
    return true;
}

}  // namespace

bool CreatePaneWindows(PaneWindows& windows, int32_t screenWidth, int32_t screenHeight) {
    if (!g_pDXGUIManager) return false;
    // At a screen width of 1920 the pages start at 1560 and the background window fills the 1200
    // between 360 and 1560. The clamp keeps the pages from starting left of the screen.
    const int32_t right = std::max(0, screenWidth - kColumnWidth);
    // The chain stops at the first window that fails, leaving the later fields as they were.
    const bool made = (windows.NodePaneWindow = MakeWindow(u"Node", 0, 0, kColumnWidth, screenHeight)) &&
                      (windows.ElementPaneWindow = MakeWindow(u"Map Element", 0, 0, kColumnWidth, screenHeight)) &&
                      (windows.BackgroundWindow =
                           MakeWindow(u"Background", kColumnWidth, 0, std::max(kColumnWidth, right - kColumnWidth),
                                      screenHeight / 2)) &&
                      MakePages(windows, right, screenHeight);
    if (!made) RemovePaneWindows(windows);
    return made;
}

void RemovePaneWindows(PaneWindows& windows) {
    if (g_pDXGUIManager) {
        if (windows.PropertyTabs) g_pDXGUIManager->RemoveControl(windows.PropertyTabs);
        for (const PageLayout& layout : kPages) {
            if (windows.*layout.page) g_pDXGUIManager->RemoveWindow(windows.*layout.page);
        }
        for (CDXWindow* window : {windows.NodePaneWindow, windows.ElementPaneWindow, windows.BackgroundWindow}) {
            if (window) g_pDXGUIManager->RemoveWindow(window);
        }
    }
    // Nulls the fields even without a manager, so no pointer to a deleted window remains and a
    // second call finds nothing to remove.
    windows = {};
}
