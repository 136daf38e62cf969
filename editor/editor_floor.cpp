/*
 * Passes the game flow's editor calls on to the pane builders, the popup choosers and the page
 * resets, handing them the one PaneEditor held here or records and globals kept elsewhere.
 * CreateWindows makes the windows that the pane calls work in, and RebuildChangedPanes refills a
 * grid through the same members the flow calls. Shutdown and the destructor both remove the
 * windows and then forget the records.
 */
#include "editor/editor_floor.h"

#include "editor/editor_globals.h"
#include "editor/page_resets.h"
#include "editor/kit/pane_layout_changes.h"
#include "editor/kit/pane_window_setup.h"
#include "editor/panes/background_pane.h"
#include "editor/panes/element_property_grid.h"
#include "editor/panes/model_pane.h"
#include "editor/panes/pane_records.h"
#include "editor/panes/property_grid.h"
#include "editor/panes/shader_window_rows.h"
#include "editor/panes/sprite_pane.h"
#include "editor/choosers/popup_grid.h"
#include "editor/choosers/popup_selector.h"
#include "flow/flow_globals.h"
#include "flow/level/new_level_editor.h"

// The panes' records hold controls of the windows that go with the floor.
EditorFloor::~EditorFloor() {
    RemovePaneWindows(m_panes.windows);
    ForgetPaneRecords();
}

bool EditorFloor::CreateWindows(int32_t screenWidth, int32_t screenHeight) {
    return CreatePaneWindows(m_panes.windows, screenWidth, screenHeight);
}

// The leading :: picks the free function; without it the name would find this member, which takes
// no PaneEditor, and the call would not compile.
void EditorFloor::FillPropertyGrid(CNewLevelEditor& levels) { ::FillPropertyGrid(m_panes, levels); }

void EditorFloor::FillSpherePropertyGrid(CNewLevelEditor& levels) { ::FillSpherePropertyGrid(m_panes, levels); }

void EditorFloor::ClearPaneVariables() { ForgetPaneRecords(); }

void EditorFloor::BuildBackgroundSettings(CNewLevelEditor& levels) { ::BuildBackgroundSettings(m_panes, levels); }

void EditorFloor::RebuildChangedPanes(CNewLevelEditor& levels) {
    // The layout change is asked for before the selection, so that call is made even with nothing
    // selected.
    if (TakeNodeLayoutChange(m_panes.windows) && levels.GetSelectedMapElement()) FillPropertyGrid(levels);
    if (TakeElementLayoutChange(m_panes.windows) && levels.GetSelectedMapElementIndex() != -1) {
        FillSpherePropertyGrid(levels);
    }
}

void EditorFloor::UpdateChoosers() {
    if (g_pPopupGrid) g_pPopupGrid->Update();
    if (g_pPopupSelector) g_pPopupSelector->Update();
}

void EditorFloor::Shutdown() {
    // Each global is nulled after its delete, so a later UpdateChoosers or a second Shutdown
    // passes over it.
    if (g_pPopupGrid) {
        g_pPopupGrid->Shutdown();
        delete g_pPopupGrid;
        g_pPopupGrid = nullptr;
    }
    if (g_pPopupSelector) {
        g_pPopupSelector->Shutdown();
        delete g_pPopupSelector;
        g_pPopupSelector = nullptr;
    }
    RemovePaneWindows(m_panes.windows);
    ForgetPaneRecords();
}

void EditorFloor::ResetEditorPages(bool projectRead) { ::ResetEditorPages(g_EditorPages, projectRead); }

void EditorFloor::RefreshFrontEndPageList() { ::RefreshFrontEndPageList(g_EditorPages); }

void EditorFloor::ShowEditedSprite(const CSprite& sprite) { ShowSpriteTransform(SpritePaneRecord(), sprite); }

void EditorFloor::ShowModelTransform(const CVector3& rotation, const CVector3& scale) {
    ::ShowModelTransform(ModelPaneRecord(), rotation, scale);
}
