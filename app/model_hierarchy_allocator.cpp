#include "app/model_hierarchy_allocator.h"

#include <algorithm>

#include "platform/gfx/mesh.h"
#include "platform/gfx/mesh_skin_info.h"

namespace {

gfx::Material GreyMaterial() {
    gfx::Material grey{};
    grey.colours.diffuse = {0.5f, 0.5f, 0.5f, 0.0f};
    grey.colours.specular = {0.5f, 0.5f, 0.5f, 0.0f};
    grey.colours.ambient = {0.5f, 0.5f, 0.5f, 0.0f};
    return grey;
}

}  // namespace

os::Result CModelHierarchyAllocator::CreateFrame(std::string_view name, gfx::Frame** frame) {
    if (frame == nullptr) return os::E_INVALIDARG;
    auto* made = new CModelFrame;
    made->name = name;
    made->transformation = gfx::MatrixIdentity();
    made->combinedTransformation = gfx::MatrixIdentity();
    *frame = made;
    return os::S_OK;
}

os::Result CModelHierarchyAllocator::CreateMeshContainer(std::string_view name, gfx::Mesh* mesh,
                                                         std::span<const gfx::Material> materials,
                                                         std::span<const gfx::EffectInstance> effects,
                                                         std::span<const uint32_t> adjacency, gfx::SkinInfo* skinInfo,
                                                         gfx::MeshContainer** container) {
    if (container == nullptr) return os::E_INVALIDARG;
    *container = nullptr;
    if (mesh == nullptr) return os::E_FAIL;
    auto* made = new CModelMeshContainer;
    made->name = name;
    made->mesh = mesh;
    mesh->AddRef();
    const size_t kept = std::min(materials.size(), static_cast<size_t>(kContainerMaterialLimit));
    made->materials.assign(materials.begin(), materials.begin() + kept);
    if (made->materials.empty()) made->materials.push_back(GreyMaterial());
    made->effects.assign(effects.begin(), effects.begin() + std::min(effects.size(), kept));
    made->adjacency.assign(adjacency.begin(), adjacency.end());
    if (skinInfo != nullptr) {
        made->skinInfo = skinInfo;
        skinInfo->AddRef();
        made->boneMatrixPointers.assign(skinInfo->GetNumBones(), nullptr);
    }
    *container = made;
    return os::S_OK;
}

os::Result CModelHierarchyAllocator::DestroyFrame(gfx::Frame* frame) {
    delete frame;
    return os::S_OK;
}

os::Result CModelHierarchyAllocator::DestroyMeshContainer(gfx::MeshContainer* container) {
    if (container == nullptr) return os::S_OK;
    gfx::ReleaseAndClear(container->mesh);
    gfx::ReleaseAndClear(container->skinInfo);
    delete container;
    return os::S_OK;
}
