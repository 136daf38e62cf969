#include "editor/editor_floor.h"

#include "editor/page_resets.h"
#include "editor/pane_builders.h"
#include "editor/pane_layout_changes.h"
#include "editor/pane_window_setup.h"
#include "flow/flow_globals.h"
#include "flow/new_level_editor.h"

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
    // SEAM: CPopupGrid::Update, then CPopupSelector::Update, the popup choosers (issue 59)
}

void EditorFloor::Shutdown() {
    // SEAM: CPopupGrid::Shutdown, then CPopupSelector::Shutdown, each deleted (issue 59)
    RemovePaneWindows(m_panes.windows);
    m_panes.ClearPaneVariables();
}

void EditorFloor::ResetEditorPages(bool projectRead) { ::ResetEditorPages(g_EditorPages, projectRead); }
