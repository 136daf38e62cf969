// What the level container does when an editing tool changed the sprite or the model of a node.
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "flow/flow_globals.h"
#include "flow/level/new_level_editor.h"
#include "flow/editor_link/editor_link.h"

void CNewLevelEditor::SpriteChangedCallback(int32_t uid, CSprite* sprite) {
    LevelNode* node = NodeOfUID(uid);
    if (!node) return;
    node->sprite = sprite;
    if (sprite) {
        sprite->SetPosition(node->position.x, node->position.y, node->position.z, kSpriteSpaceWorld);
        sprite->SetRotation(node->rotation.z);
        sprite->SetScale(node->scale.x, node->scale.y);
    }
    if (g_pEditorLink && EditedSprite) g_pEditorLink->ShowEditedSprite(*EditedSprite);
}

void CNewLevelEditor::MeshChangedCallback(int32_t uid) {
    const LevelNode* node = NodeOfUID(uid);
    if (node && g_pEditorLink) g_pEditorLink->ShowModelTransform(node->rotation, node->scale);
}
