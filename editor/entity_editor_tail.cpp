#include "editor/entity_editor_tail.h"

#include "Halvorn/Hvn/hvngfx/sprite.h"
#include "editor/pane_builders.h"
#include "editor/pane_editor.h"
#include "flow/new_level_editor.h"

namespace {

void BuildEntityPage([[maybe_unused]] PaneEditor& editor, [[maybe_unused]] CNewLevelEditor& levels, EntityPage page) {
    switch (page) {
        case EntityPage::Model:
            // SEAM: BuildModelPane(editor, levels, true) (issue 57)
            break;
        case EntityPage::Sprite:
            // SEAM: BuildSpritePane(editor, levels, true) (issue 57)
            break;
        case EntityPage::Material:
            // SEAM: BuildMaterialPane(editor, levels, true) (issue 57)
            break;
        case EntityPage::Collision:
            // SEAM: BuildCollisionPane(editor, levels, true) (issue 57)
            break;
        case EntityPage::Physics:
            // SEAM: BuildPhysicsPane(editor, levels, true) (issue 57)
            break;
        case EntityPage::Tag:
            // SEAM: BuildTagPane(editor, levels, true) (issue 57)
            break;
    }
}

void PointEditedFieldsAt(CShaderEditor& entity, const LevelNode& node) {
    entity.EditedModelInfo = node.modelInfo;
    entity.EditedModel = node.model;
    entity.EditedCollisionModel = node.collisionModel;
    entity.EditedSprite = node.sprite;
    // SEAM: with EditedModelInfo set, the model page's "Model Name" text shows its model file
    // name 300 wide, and the collision page's mesh name its collision mesh name (issue 57)
    entity.EditedSpriteId = -1;
    entity.EditedSpriteGroup = -1;
    if (node.sprite) {
        entity.EditedSpriteId = node.sprite->GetSpriteId();
        entity.EditedSpriteGroup = node.sprite->GetLibraryGroup();
    }
}

}  // namespace

void BuildNodeEffectsPane([[maybe_unused]] PaneEditor& editor, CNewLevelEditor& levels, const LevelNode& node,
                          bool skipEntityTail) {
    if (!skipEntityTail || !levels.EditedModelInfo || !levels.EditedModel) {
        levels.EditedModelInfo = node.modelInfo;
        levels.EditedModel = node.model;
    }
    // SEAM: BuildEffectsPane(editor, levels, editor.windows.EffectsPage, levels.EditedModel != nullptr,
    // node.kind), the effects page (issue 57)
}

void RunEntityEditorTail(PaneEditor& editor, CNewLevelEditor& levels, LevelNode& node,
                         std::initializer_list<EntityPage> pages,
                         void (*afterPointing)(CShaderEditor& entity, const LevelNode& node)) {
    const bool libraryInstance = levels.IsSelectedNodeALibraryItemInstance();
    if (!libraryInstance) {
        // SEAM: BuildShaderWindows(editor, levels, true), the entity editor's windows (issue 57)
    }
    PointEditedFieldsAt(levels, node);
    if (afterPointing) afterPointing(levels, node);
    if (!libraryInstance) {
        for (const EntityPage page : pages) BuildEntityPage(editor, levels, page);
    }
    BuildActionPane(editor, levels, true);
    // The sprite page may have made the node a sprite of its own.
    if (node.sprite && levels.EditedSprite) node.sprite = levels.EditedSprite;
    levels.EditedModelInfo = nullptr;
    levels.EditedModel = nullptr;
    levels.EditedSprite = nullptr;
}
