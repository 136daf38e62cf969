#include "game/level_node_instances.h"

#include <algorithm>

#include "Halvorn/Hvn/ModelInfo/model_info.h"
#include "Halvorn/Hvn/ModelInfo/model_info_manager.h"
#include "Halvorn/Hvn/ModelInfo/modelinfo_globals.h"
#include "Halvorn/Hvn/ModelInfo/shared_effect_table.h"
#include "Halvorn/Hvn/hvngfx/hvngfx_globals.h"
#include "Halvorn/Hvn/hvngfx/sprite.h"
#include "Halvorn/Hvn/hvngfx/sprite_manager.h"
#include "app/app_globals.h"
#include "app/mesh_cache.h"
#include "app/skinned_model.h"
#include "game/level_node.h"

namespace {

// The level's own sprites are in group 1.
constexpr int32_t kLevelSpriteGroup = 1;
constexpr int32_t kNodeSpriteLayer = 1;

CModelInfo* FindModelInfo(int32_t id) { return g_pModelInfoManager ? g_pModelInfoManager->FindModelInfo(id) : nullptr; }

// Each material takes the shared effect its model information names for it.
void BindSharedEffects(CSkinnedModel& model, const CModelInfo* info) {
    if (!info) return;
    for (int m = 0; m < kMeshLevels; ++m) {
        const int materials = std::min(model.GetMaterialCount(m), kMaterialsPerLevel);
        for (int j = 0; j < materials; ++j) {
            gfx::Effect* effect = GetSharedEffect(info->m_materialEffectIndices[m][j]);
            if (effect) model.BindMaterialEffect(effect, m, j);
        }
    }
}

void BuildModel(LevelNode& node, const NodeBody& body) {
    if (!g_pMeshCache) return;
    node.model = g_pMeshCache->LoadModelForModelInfo(body.modelInfoId, node.modelLoadOption);
    if (!node.model) return;
    node.collisionModel = g_pMeshCache->LoadCollisionModelForModelInfo(body.modelInfoId, node.modelLoadOption);
    node.modelInfo = FindModelInfo(body.modelInfoId);
    BindSharedEffects(*node.model, node.modelInfo);
}

void BuildSprite(LevelNode& node, const NodeBody& body) {
    if (!g_pSpriteManager) return;
    node.sprite = g_pSpriteManager->CreateSprite(kLevelSpriteGroup, body.spriteId);
    if (!node.sprite) return;
    node.modelInfo = FindModelInfo(body.modelInfoId);
    node.sprite->SetLayer(kNodeSpriteLayer);
    node.sprite->SetFlip(node.flipX != 0, node.flipY != 0);
    node.sprite->SetLooping(node.sprite->IsLooping());
}

}  // namespace

void BuildNodeInstances(LevelNode& node, const NodeBody& body) {
    // SEAM: the node's entity-library template (CEntityLibrary::GetTemplate, the default
    // template for -1) is resolved here; a template with model information gives the node its
    // model information id, model file, collision mesh and sprite model information instead.
    if (node.cloneSource != -1) {
        node.modelInfo = nullptr;
        return;
    }
    if (body.spriteId == -1) {
        BuildModel(node, body);
    } else if (body.spriteId >= 0) {
        BuildSprite(node, body);
    }
}
