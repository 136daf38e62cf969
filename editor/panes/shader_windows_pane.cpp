// The entity editor's tab pages cleared and the fixed rows of its sprite and model windows
// built again, with the physics, material, collision and tag panes.
#include "basics/error_context.h"
#include "editor/choosers/chooser_globals.h"
#include "editor/panes/action_pane.h"
#include "editor/panes/collision_pane.h"
#include "editor/panes/material_pane.h"
#include "editor/panes/model_pane.h"
#include "editor/panes/physics_pane.h"
#include "editor/panes/shader_windows_pane.h"
#include "editor/panes/sprite_pane.h"
#include "editor/panes/tag_pane.h"
#include "editor/kit/pane_editor.h"
#include "editor/panes/shader_window_rows.h"
#include "editor/choosers/popup_grid.h"
#include "engine/gui/gui_window.h"
#include "flow/editor_link/shader_editor.h"

ZOVK_TRACE_SOURCE("shadereditor");

namespace {

void ClearPages(const PaneWindows& w) {
    for (CDXWindow* page : {w.SpritePage, w.ModelPage, w.MaterialPage, w.PhysicsPage, w.CollisionsPage, w.TagsPage,
                            w.ActionsPage}) {
        if (page) page->ClearControls();
    }
}

// Every control of the cleared pages is gone, so none of their panes' records may point at one.
void ForgetPageRecords() {
    SpritePaneRecord().Forget();
    ModelPaneRecord().Forget();
    MaterialPaneRecord().Forget();
    PhysicsPaneRecord().Forget();
    CollisionPaneRecord().Forget();
    TagPaneRecord().Forget();
    ActionPaneRecord().Forget();
}

}  // namespace

void BuildShaderWindows(PaneEditor& editor, CShaderEditor& entity, bool rebuildOthers) {
    ZOVK_TRY_STEP("CShaderEditor::BuildShaderWindows", "BuildShaderWindows")
    const PaneWindows& w = editor.windows;
    const int32_t x0 = w.ModelPage ? w.ModelPage->GetLeftBorderWidth() : 0;
    const int32_t y0 = w.ModelPage ? w.ModelPage->GetTopBorderHeight() : 0;
    ClearPages(w);
    ForgetPageRecords();
    const bool rotationRows = entity.ShowRotationRows != 0;
    AddSpriteWindowRows(w.SpritePage, x0, y0, rotationRows, SpritePaneRecord());
    AddModelWindowRows(w.ModelPage, rotationRows, ModelPaneRecord());
    if (rebuildOthers) {
        BuildPhysicsPane(editor, entity, false);
        BuildMaterialPane(editor, entity, false);
        BuildCollisionPane(editor, entity, false);
        BuildTagPane(editor, entity, false);
    }
    if (g_pPopupGrid) g_pPopupGrid->Close();
    ZOVK_END_TRY()
}
