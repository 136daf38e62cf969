/*
 * Gives a freshly read level node what the map draws for it: a model with an optional collision
 * model, or a sprite. BuildNodeInstances chooses between them by the record's sprite id, and a
 * template with a body replaces the record's model information on both paths. The instances come
 * from the global mesh cache and sprite manager; a missing store or a failed load leaves the node
 * without that instance and reports nothing. Material effects are bound last, because that step
 * needs both the model and the node's model information.
 */
#include "game/level/level_node_instances.h"

#include <algorithm>

#include "basics/text_matching.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_manager.h"
#include "engine/model_info/model_info.h"
#include "engine/model_info/model_info_globals.h"
#include "engine/model_info/model_info_manager.h"
#include "engine/model_info/shared_effect_table.h"
#include "engine/models/mesh_cache.h"
#include "engine/models/models_globals.h"
#include "engine/models/skinned_model.h"
#include "game/definitions/entity_library.h"
#include "game/definitions/entity_template.h"
#include "game/game_globals.h"
#include "game/level/level_node.h"

namespace {

// The level's own sprites are in group 1.
constexpr int32_t kLevelSpriteGroup = 1;
constexpr int32_t kNodeSpriteLayer = 1;
// A template's model and collision mesh are loaded with their full mip chains.
constexpr int32_t kTemplateLoadOption = 1;

CModelInfo* FindModelInfo(int32_t id) { return g_pModelInfoManager ? g_pModelInfoManager->FindModelInfo(id) : nullptr; }

// The template a node names, when that template has a body; the default template that -1
// gives has none.
const EntityTemplate* BodiedTemplate(const LevelNode& node) {
    // Null here sends the caller back to the ids in the node's own record.
    if (node.templateId == -1 || !g_pEntityLibrary) return nullptr;
    const EntityTemplate& entityTemplate = g_pEntityLibrary->GetTemplate(node.templateId);
    return entityTemplate.m_modelInfo ? &entityTemplate : nullptr;
}

// An empty name and "None", in whatever letter case, both mean that there is no file to load.
bool NamesAFile(const char16_t* name) { return name[0] != u'\0' && !TextEqualsNoCase(name, u"None"); }

// Needs g_pMeshCache, which BuildModel has tested before it gets here.
CSkinnedModel* LoadTemplateFile(const char16_t* name, CModelInfo& info) {
    if (!NamesAFile(name)) return nullptr;
    CSkinnedModel* model = g_pMeshCache->LoadModel(name, info.m_id, kTemplateLoadOption);
    if (model) {
        // Pointer and id are set together, so both name the template's information.
        model->m_modelInfo = &info;
        model->m_modelInfoId = info.m_id;
    }
    return model;
}

// Each material takes the shared effect its model information names for it, or else the
// effect the model file brought for it again.
void BindMaterialEffects(CSkinnedModel& model, const CModelInfo* info) {
    if (!info) return;
    for (int m = 0; m < kMeshLevels; ++m) {
        // Materials beyond kMaterialsPerLevel are left as they are.
        const int materials = std::min(model.GetMaterialCount(m), kMaterialsPerLevel);
        for (int j = 0; j < materials; ++j) {
            gfx::Effect* effect = GetSharedEffect(info->m_materialEffectIndices[m][j]);
            if (!effect) effect = model.m_materialEffects[m][j].get();
            if (effect) model.BindMaterialEffect(effect, m, j);
        }
    }
}

// The model decides: without it the collision mesh is not tried and modelInfo stays unset. A
// missing collision mesh alone does not undo the model.
void BuildTemplateModel(LevelNode& node, const EntityTemplate& entityTemplate) {
    CModelInfo& info = *entityTemplate.m_modelInfo;
    node.model = LoadTemplateFile(entityTemplate.m_modelFileName, info);
    if (!node.model) return;
    node.collisionModel = LoadTemplateFile(entityTemplate.m_collisionMeshName, info);
    node.modelInfo = &info;
}

void BuildModel(LevelNode& node, const NodeBody& body, const EntityTemplate* entityTemplate) {
    if (!g_pMeshCache) return;
    if (entityTemplate) {
        BuildTemplateModel(node, *entityTemplate);
    } else {
        // This path follows the node's own load option, where a template's files use
        // kTemplateLoadOption.
        node.model = g_pMeshCache->LoadModelForModelInfo(body.modelInfoId, node.modelLoadOption);
        if (!node.model) return;
        node.collisionModel = g_pMeshCache->LoadCollisionModelForModelInfo(body.modelInfoId, node.modelLoadOption);
        node.modelInfo = FindModelInfo(body.modelInfoId);
    }
    if (node.model) BindMaterialEffects(*node.model, node.modelInfo);
}

void BuildSprite(LevelNode& node, const NodeBody& body, const EntityTemplate* entityTemplate) {
    if (!g_pSpriteManager) return;
    node.sprite = g_pSpriteManager->CreateSprite(kLevelSpriteGroup, body.spriteId);
    if (!node.sprite) return;
    // Set after the sprite exists, so a failed sprite leaves modelInfo alone. The template keeps
    // ownership of its information.
    node.modelInfo = entityTemplate ? entityTemplate->m_modelInfo.get() : FindModelInfo(body.modelInfoId);
    node.sprite->SetLayer(kNodeSpriteLayer);
    node.sprite->SetFlip(node.flipX != 0, node.flipY != 0);
    node.sprite->SetLooping(node.sprite->IsLooping());
}

}  // namespace

// Call it once the record is read, since it relies on the clone source, template id, load option
// and flips. A sprite id of -1 builds a model, 12 builds sprite 12 of the level's group, and
// anything below -1 builds nothing.
void BuildNodeInstances(LevelNode& node, const NodeBody& body) {
    const EntityTemplate* entityTemplate = BodiedTemplate(node);
    if (node.cloneSource != -1) {
        node.modelInfo = nullptr;
        return;
    }
    if (body.spriteId == -1) {
        BuildModel(node, body, entityTemplate);
    } else if (body.spriteId >= 0) {
        BuildSprite(node, body, entityTemplate);
    }
}
