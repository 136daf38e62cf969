/*
 * Hands models from the mesh cache to the toolkit with the caller's model information attached,
 * and takes them back.
 */
#include "engine/toolkit_links/toolkit_assets.h"

#include "engine/models/mesh_cache.h"
#include "engine/models/models_globals.h"

ModelInstance* CToolkitAssets::TakeModel(const char16_t* fileName, int32_t modelId, CModelInfo* info) {
    if (g_pMeshCache == nullptr) return nullptr;
    CSkinnedModel* instance = g_pMeshCache->LoadModel(fileName, modelId, 1);
    if (instance != nullptr) instance->m_modelInfo = info;
    return instance;
}

void CToolkitAssets::GiveBackModel(ModelInstance* instance) {
    auto* model = dynamic_cast<CSkinnedModel*>(instance);
    if (model == nullptr) return;
    // ReleaseInstance is given the live object, so the delete has to come after it.
    if (g_pMeshCache != nullptr) g_pMeshCache->ReleaseInstance(model);
    delete model;
}
