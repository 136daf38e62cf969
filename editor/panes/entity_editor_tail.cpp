/*
 * Finishes the pane of a level node by lending the node's model, collision model and sprite to the
 * entity editor's pages. The pages read what to show from the editor's Edited fields, so those are
 * pointed at the node first, the pages are built next, and the model and sprite fields are emptied
 * last. The effects page has its own entry point, which fills the model fields itself when they
 * are empty or when the tail is built too.
 */
#include "editor/panes/entity_editor_tail.h"

#include "editor/panes/action_pane.h"
#include "editor/panes/collision_pane.h"
#include "editor/panes/effects_pane.h"
#include "editor/panes/material_pane.h"
#include "editor/panes/model_pane.h"
#include "editor/panes/physics_pane.h"
#include "editor/panes/shader_windows_pane.h"
#include "editor/panes/sprite_pane.h"
#include "editor/panes/tag_pane.h"
#include "editor/kit/pane_editor.h"
#include "engine/graphics/sprite.h"
#include "engine/gui/static_text.h"
#include "engine/model_info/model_info.h"
#include "flow/level/new_level_editor.h"

namespace {

// The switch has no default, so a page added to EntityPage without a case here builds nothing. For
// the material page the true is clearFirst, which empties the page and its record before the
// rebuild.
void BuildEntityPage(PaneEditor& editor, CNewLevelEditor& levels, EntityPage page) {
    switch (page) {
        case EntityPage::Model:
            BuildModelPane(editor, levels, true);
            break;
        case EntityPage::Sprite:
            BuildSpritePane(editor, levels, true);
            break;
        case EntityPage::Material:
            BuildMaterialPane(editor, levels, true);
            break;
        case EntityPage::Collision:
            BuildCollisionPane(editor, levels, true);
            break;
        case EntityPage::Physics:
            BuildPhysicsPane(editor, levels, true);
            break;
        case EntityPage::Tag:
            BuildTagPane(editor, levels, true);
            break;
    }
}

// The model's file names, which the model page's thumbnail is then looked up by.
void ShowFileNames(const CModelInfo& info) {
    // Either text control may be absent, and its name is then skipped.
    if (CDXStaticText* name = ModelPaneRecord().name) {
        name->SetText(info.m_modelFileName);
        name->SetWidth(300);
    }
    if (CDXStaticText* mesh = CollisionPaneRecord().meshName) mesh->SetText(info.m_collisionMeshName);
}

void PointEditedFieldsAt(CShaderEditor& entity, const LevelNode& node) {
    entity.EditedModelInfo = node.modelInfo;
    entity.EditedModel = node.model;
    entity.EditedCollisionModel = node.collisionModel;
    entity.EditedSprite = node.sprite;
    if (entity.EditedModelInfo) ShowFileNames(*entity.EditedModelInfo);
    // Reset before the sprite test, so that a node without a sprite does not keep the id and group
    // of the node edited before it.
    entity.EditedSpriteId = -1;
    entity.EditedSpriteGroup = -1;
    if (node.sprite) {
        entity.EditedSpriteId = node.sprite->GetSpriteId();
        entity.EditedSpriteGroup = node.sprite->GetLibraryGroup();
    }
}

}  // namespace

void BuildNodeEffectsPane(PaneEditor& editor, CNewLevelEditor& levels, const LevelNode& node,
                          bool skipEntityTail) {
    // If one of the two fields is null both are replaced, so the model and its information come
    // from the same node.
    if (!skipEntityTail || !levels.EditedModelInfo || !levels.EditedModel) {
        levels.EditedModelInfo = node.modelInfo;
        levels.EditedModel = node.model;
    }
    BuildEffectsPane(editor, levels, editor.windows.EffectsPage, levels.EditedModel != nullptr,
                     static_cast<int32_t>(node.kind));
}

void RunEntityEditorTail(PaneEditor& editor, CNewLevelEditor& levels, LevelNode& node,
                         std::initializer_list<EntityPage> pages,
                         void (*afterPointing)(CShaderEditor& entity, const LevelNode& node)) {
    // A library instance skips the shader windows and the asset pages, but its fields are still
    // pointed at the node and it still gets the actions page.
    const bool libraryInstance = levels.IsSelectedNodeALibraryItemInstance();
    if (!libraryInstance) {
        BuildShaderWindows(editor, levels, true);
    }
    PointEditedFieldsAt(levels, node);
    // Runs before the pages are built, so what it changes in the edited fields is what they show.
    if (afterPointing) afterPointing(levels, node);
    if (!libraryInstance) {
        for (const EntityPage page : pages) BuildEntityPage(editor, levels, page);
    }
    BuildActionPane(editor, levels, true);
    // The sprite page may have made the node a sprite of its own.
    if (node.sprite && levels.EditedSprite) node.sprite = levels.EditedSprite;
    // Emptied after the sprite has gone back to the node, since that copy reads EditedSprite. A
    // later BuildNodeEffectsPane then finds no edited model and takes its node's, even with
    // skipEntityTail true.
    levels.EditedModelInfo = nullptr;
    levels.EditedModel = nullptr;
    levels.EditedSprite = nullptr;
}
