/*
 * Rebuilds the property grid for the selected node. Old control pointers are dropped and two pages
 * emptied first; then the node decides whether it counts as a model or a sprite, which tabs the
 * strip carries and which pane is filled. The tab step reads HasModel from the editor, so that
 * field has to be set before it runs. The grid is marked as filled only when a node was found and
 * its pane has been handled.
 */
#include "editor/panes/property_grid.h"

#include "basics/error_context.h"
#include "editor/panes/npc_generator_pane.h"
#include "editor/panes/npc_pane.h"
#include "editor/panes/object_pane.h"
#include "editor/panes/player_pane.h"
#include "editor/panes/scenery_pane.h"
#include "editor/kit/pane_editor.h"
#include "editor/panes/pane_records.h"
#include "engine/gui/gui_window.h"
#include "engine/gui/tab_strip.h"
#include "flow/level/new_level_editor.h"

ZOVK_TRACE_SOURCE("newleveleditornodes");

namespace {

// The entity editor's pages of a node that is no library instance: the model's two or the
// sprite's one, with the collision, physics, tag and effects pages.
void SetEntityTabs(const PaneEditor& editor) {
    const PaneWindows& w = editor.windows;
    CDXWindow::SetTab(w.PropertyTabs, kCollisionsTab, u"Collisions", w.CollisionsPage);
    CDXWindow::SetTab(w.PropertyTabs, kPhysicsTab, u"Physics", w.PhysicsPage);
    CDXWindow::SetTab(w.PropertyTabs, kTagsTab, u"Tags", w.TagsPage);
    CDXWindow::SetTab(w.PropertyTabs, kEffectsTab, u"Effects", w.EffectsPage);
}

void SetModelOrSpriteTabs(const PaneEditor& editor) {
    const PaneWindows& w = editor.windows;
    // Paired with the call passing false below: the tab changes happen between the two, while the
    // current tab is hidden.
    CDXWindow::HideCurrentTab(w.PropertyTabs, true);
    if (editor.HasModel) {
        CDXWindow::SetTab(w.PropertyTabs, kSpriteOrModelTab, u"Model", w.ModelPage);
        CDXWindow::SetTab(w.PropertyTabs, kMaterialTab, u"Material", w.MaterialPage);
    } else {
        CDXWindow::SetTab(w.PropertyTabs, kSpriteOrModelTab, u"Sprite", w.SpritePage);
        // The strip is reused from one node to the next, so a Material tab set for an earlier
        // model node has to be removed for a sprite node.
        CDXWindow::RemoveTab(w.PropertyTabs, kMaterialTab);
    }
    CDXWindow::HideCurrentTab(w.PropertyTabs, false);
    // Hidden unless it is what the current tab shows: a sprite node's current "Sprite" tab
    // would otherwise show nothing.
    const bool spriteShown = w.PropertyTabs && w.PropertyTabs->GetPage(w.PropertyTabs->GetCurrentIndex()) == w.SpritePage;
    // With no tab strip spriteShown is false, so an existing sprite page is hidden.
    if (w.SpritePage && !spriteShown) w.SpritePage->SetVisible(false, false);
}

void ArrangeTabs(const PaneEditor& editor, int32_t kind, bool libraryInstance) {
    const PaneWindows& w = editor.windows;
    // A library instance loses these six tabs and keeps Actions, which is set below for both
    // cases.
    if (libraryInstance) {
        for (const int tab : {kSpriteOrModelTab, kMaterialTab, kCollisionsTab, kPhysicsTab, kTagsTab, kEffectsTab}) {
            CDXWindow::RemoveTab(w.PropertyTabs, tab);
        }
    } else {
        SetEntityTabs(editor);
    }
    CDXWindow::SetTab(w.PropertyTabs, kActionsTab, u"Actions", w.ActionsPage);
    if (!libraryInstance) SetModelOrSpriteTabs(editor);
    const auto nodeKind = static_cast<LevelNodeKind>(kind);
    // Both branches name their kinds, so a kind outside the five leaves the AI tab as it was.
    if (nodeKind == LevelNodeKind::NPC || nodeKind == LevelNodeKind::NPCGenerator) {
        CDXWindow::SetTab(w.PropertyTabs, kAITab, u"AI", w.AIPage);
    } else if (nodeKind == LevelNodeKind::Scenery || nodeKind == LevelNodeKind::Player ||
               nodeKind == LevelNodeKind::Object) {
        CDXWindow::RemoveTab(w.PropertyTabs, kAITab);
    }
}

void FillNodeKindPane(PaneEditor& editor, CNewLevelEditor& levels, int32_t kind) {
    // There is no default case: an unlisted kind gets no pane, yet the caller still marks the grid
    // as filled.
    switch (static_cast<LevelNodeKind>(kind)) {
        case LevelNodeKind::Scenery:
            FillSceneryPane(editor, levels, false);
            break;
        case LevelNodeKind::Player:
            FillPlayerPane(editor, levels, false);
            break;
        case LevelNodeKind::NPC:
            FillNPCPane(editor, levels, false);
            break;
        case LevelNodeKind::Object:
            FillObjectPane(editor, levels, false);
            break;
        case LevelNodeKind::NPCGenerator:
            FillNPCGeneratorPane(editor, levels, false);
            break;
    }
}

}  // namespace

void FillPropertyGrid(PaneEditor& editor, CNewLevelEditor& levels) {
    ZOVK_TRACE("CNewLevelEditor::FillPropertyGrid", "Begin");
    // The records go before the pages are cleared, so none of them still points at a control that
    // ClearControls removes.
    ForgetPaneRecords();
    if (editor.windows.EffectsPage) editor.windows.EffectsPage->ClearControls();
    if (editor.windows.AIPage) editor.windows.AIPage->ClearControls();
    const LevelNode* node = levels.GetSelectedMapElement();
    // With nothing selected the two pages stay empty, the tabs stay as they were and SetGridFilled
    // is not reached.
    if (!node) return;
    // The selected index lies within the level's nodes, or there would be no node.
    editor.HasModel = node->model != nullptr;
    // A clone skips this step, so its tabs are left to the pane filled next.
    if (!levels.IsSelectedNodeAClone()) ArrangeTabs(editor, levels.GetSelectedNodeKind(), levels.IsSelectedNodeALibraryItemInstance());
    FillNodeKindPane(editor, levels, levels.GetSelectedNodeKind());
    levels.SetGridFilled();
}
