#include "editor/editor_floor.h"

#include "editor/editor_globals.h"
#include "editor/page_resets.h"
#include "editor/kit/pane_builders.h"
#include "editor/kit/pane_layout_changes.h"
#include "editor/kit/pane_window_setup.h"
#include "editor/panes/shader_window_rows.h"
#include "editor/choosers/popup_grid.h"
#include "editor/choosers/popup_selector.h"
#include "flow/flow_globals.h"
#include "flow/level/new_level_editor.h"

EditorFloor::~EditorFloor() { RemovePaneWindows(m_panes.windows); }

bool EditorFloor::CreateWindows(int32_t screenWidth, int32_t screenHeight) {
    return CreatePaneWindows(m_panes.windows, screenWidth, screenHeight);
}

void EditorFloor::FillPropertyGrid(CNewLevelEditor& levels) { ::FillPropertyGrid(m_panes, levels); }

void EditorFloor::FillSpherePropertyGrid(CNewLevelEditor& levels) { ::FillSpherePropertyGrid(m_panes, levels); }

void EditorFloor::ClearPaneVariables() { m_panes.ClearPaneVariables(); }

void EditorFloor::BuildBackgroundSettings(CNewLevelEditor& levels) { ::BuildBackgroundSettings(m_panes, levels); }

void EditorFloor::RebuildChangedPanes(CNewLevelEditor& levels) {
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
    m_panes.ClearPaneVariables();
}

void EditorFloor::ResetEditorPages(bool projectRead) { ::ResetEditorPages(g_EditorPages, projectRead); }

void EditorFloor::RefreshFrontEndPageList() { ::RefreshFrontEndPageList(g_EditorPages); }

void EditorFloor::ShowEditedSprite(const CSprite& sprite) { ShowSpriteTransform(m_panes.variables.sprite, sprite); }

void EditorFloor::ShowModelTransform(const CVector3& rotation, const CVector3& scale) {
    ::ShowModelTransform(m_panes.variables.model, rotation, scale);
}
