/*
 * Loads a model file into one instance, outside the mesh cache. Load clears the previous model,
 * builds the frame hierarchy through LoadHierarchy, links the bones and then sets up the
 * containers. The order matters: bones need the finished frame tree, and container set-up expects
 * slots that ForgetContainers has emptied.
 */
#include <optional>

#include "basics/logging.h"
#include "engine/models/model_file.h"
#include "engine/models/model_hierarchy_allocator.h"
#include "engine/models/obj_mesh_file.h"
#include "engine/models/skinned_model.h"
#include "platform/framework/device_creation.h"
#include "platform/os/text.h"

os::Result CSkinnedModel::Load(const char16_t* fileName, int32_t textureMipLevels) {
    if (m_fileIndex >= 0) return os::D3DERR_INVALIDCALL;
    Destroy();
    ForgetContainers();
    m_textureMipLevels = textureMipLevels;
    gfx::Device* device = framework::GetDevice();
    os::Result result = LoadHierarchy(fileName, device);
    // Bones are sought only in a hierarchy that loaded; otherwise their result would replace the
    // load error.
    if (!ReportHResult(result, u"Load Mesh Hierarchy")) {
        result = SetupBoneMatrixPointers(m_rootFrame);
        ReportHResult(result, u"Set up Bone Matrix Pointers");
    }
    if (os::Failed(result)) {
        // A failure can come after part of the model was built, such as the OBJ loader or a tree
        // with a bone missing, so that part is released here.
        Destroy();
        return result;
    }
    m_ownsHierarchy = true;
    // No collision copies are asked for, so this call gives CookTriangleMesh nothing to cook.
    SetupMeshContainers(device, m_rootFrame, false);
    return os::S_OK;
}

os::Result CSkinnedModel::LoadHierarchy(const char16_t* fileName, gfx::Device* device) {
    const std::optional<ModelFile> file = FindModelFile(fileName);
    if (!file) return os::ERROR_FILE_NOT_FOUND;
    CModelHierarchyAllocator allocator;
    allocator.SetTextureMipLevels(m_textureMipLevels);
    if (file->kind != ModelFileKind::Obj) {
        return LoadXModelFile(*file, device, allocator, &m_rootFrame, &m_animationController);
    }
    // The OBJ branch fills only the root frame, so such a model has no animation controller.
    m_objLoader = std::make_unique<CObjMeshLoader>();
    const os::Result created = m_objLoader->Create(device, file->path.c_str(), file->inProjectFolder);
    if (os::Failed(created)) return created;
    return MakeObjHierarchy(*m_objLoader, os::Utf16ToUtf8(fileName), allocator, &m_rootFrame);
}

// Back to the state of an instance whose containers were never set up.
void CSkinnedModel::ForgetContainers() {
    m_containerNumbering = 1;
    m_containerCount = 0;
    m_currentContainer = 0;
    for (int c = 0; c < kModelContainerSlots; ++c) {
        m_containerNames[c].clear();
        m_containerMaterialCounts[c] = 0;
        m_containerEnabled[c] = true;
        for (EffectAutoParameterMasks& masks : m_materialMasks[c]) masks = {};
        for (bool& set : m_textureSet[c]) set = false;
    }
    m_boundingBoxMin = m_boundingBoxMax = CVector3(0.0f, 0.0f, 0.0f);
    m_boundingBoxValid = false;
    m_polygonCount = 0;
    // The box has just become empty; without this GetBoundingRadius would go on returning the
    // previous model's radius.
    m_radiusDirty = true;
}
