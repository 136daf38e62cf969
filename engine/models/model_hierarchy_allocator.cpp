/*
 * Builds the frames and mesh containers that the model loaders ask for, and frees them again.
 * CreateMeshContainer works in a fixed order: it takes the mesh, keeps the materials, loads their
 * textures, converts a skinned mesh and last adds tangent frames. The mip level set beforehand on
 * the allocator applies to the textures loaded in that call. A container holds references to its
 * mesh, skin information and textures, which DestroyMeshContainer gives back, also for one that
 * failed halfway.
 */
#include "engine/models/model_hierarchy_allocator.h"

#include <algorithm>
#include <optional>
#include <string>

#include "basics/asset_folders.h"
#include "basics/basics_globals.h"
#include "basics/error_log.h"
#include "engine/models/model_hierarchy_allocator_mesh.h"
#include "platform/gfx/mesh/mesh.h"
#include "platform/gfx/mesh/mesh_skin_info.h"
#include "platform/gfx/resources/texture.h"
#include "platform/gfx/texture/texture_from_file.h"
#include "platform/os/printable_name.h"
#include "platform/os/text.h"

namespace {

gfx::Material GreyMaterial() {
    gfx::Material grey{};
    grey.colours.diffuse = {0.5f, 0.5f, 0.5f, 0.0f};
    grey.colours.specular = {0.5f, 0.5f, 0.5f, 0.0f};
    grey.colours.ambient = {0.5f, 0.5f, 0.5f, 0.0f};
    return grey;
}

// A mesh with FLOAT3 normals is shared by adding a reference; otherwise the container receives the
// one made with normals.
os::Result TakeMesh(gfx::Mesh& mesh, CModelMeshContainer& container) {
    if (mesh.FindFloat3(gfx::DeclUsage::Normal) == nullptr) return MakeMeshWithNormals(mesh, &container.mesh);
    container.mesh = &mesh;
    mesh.AddRef();
    return os::S_OK;
}

// The reference is taken before the conversion, so that DestroyMeshContainer can release it even
// if the conversion fails.
os::Result TakeSkin(gfx::SkinInfo& skinInfo, CModelMeshContainer& container) {
    container.skinInfo = &skinInfo;
    skinInfo.AddRef();
    container.boneMatrixPointers.assign(skinInfo.GetNumBones(), nullptr);
    return ConvertContainerForSkinning(container);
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
    if (mesh == nullptr || mesh->FindFloat3(gfx::DeclUsage::Position) == nullptr) return os::E_FAIL;
    auto* made = new CModelMeshContainer;
    made->name = name;
    os::Result result = TakeMesh(*mesh, *made);
    if (os::Succeeded(result)) {
        // Of nine materials and nine effects the first six of each are kept. With no materials
        // this is 0, so the grey one stands in and no effects are copied.
        const size_t kept = std::min(materials.size(), static_cast<size_t>(kContainerMaterialLimit));
        made->materials.assign(materials.begin(), materials.begin() + kept);
        if (made->materials.empty()) made->materials.push_back(GreyMaterial());
        // Needs the mesh and the materials in place: the device comes from the mesh, and the
        // texture list is sized by the materials.
        LoadTextures(*made);
        made->effects.assign(effects.begin(), effects.begin() + std::min(effects.size(), kept));
        made->adjacency.assign(adjacency.begin(), adjacency.end());
        if (skinInfo != nullptr) result = TakeSkin(*skinInfo, *made);
    }
    // Runs after the skin step, so a skinned container gets its tangent frames on the converted
    // mesh.
    if (os::Succeeded(result)) result = AddContainerTangentFrames(*made);
    if (os::Failed(result)) {
        DestroyMeshContainer(made);
        return result;
    }
    *container = made;
    return os::S_OK;
}

// A texture that is in none of the asset folders is logged by its name.
void CModelHierarchyAllocator::LoadTextures(CModelMeshContainer& container) const {
    // One null per material keeps both lists on the same index, even where a texture is absent.
    container.textures.assign(container.materials.size(), nullptr);
    gfx::Device* device = container.mesh->GetDevice();
    // Negative levels become 0, which asks for a full chain.
    const uint32_t levels = static_cast<uint32_t>(std::max(m_textureMipLevels, 0));
    for (size_t m = 0; m < container.materials.size(); ++m) {
        if (container.materials[m].textureFilename.empty()) continue;
        const std::u16string name = os::Utf8ToUtf16(container.materials[m].textureFilename);
        const std::optional<AssetFile> file = FindAssetFile(u"textures", name.c_str());
        const bool loaded = file && device != nullptr &&
                            os::Succeeded(gfx::CreateTextureFromFileEx(
                                *device, file->path, gfx::kFromFile, gfx::kFromFile, levels, 0,
                                gfx::Format::A8R8G8B8, gfx::Pool::Managed, &container.textures[m]));
        // The failure is logged but not returned, so a model still loads without its textures. The
        // full path is logged if the file was found, otherwise the name from the material.
        if (!loaded && g_pErrorLog != nullptr) {
            g_pErrorLog->LogError(u"CreateMeshContainer failed to load %s.",
                                  os::PrintableName(file ? file->path : name).c_str());
        }
    }
}

os::Result CModelHierarchyAllocator::DestroyFrame(gfx::Frame* frame) {
    delete frame;
    return os::S_OK;
}

os::Result CModelHierarchyAllocator::DestroyMeshContainer(gfx::MeshContainer* container) {
    if (container == nullptr) return os::S_OK;
    gfx::ReleaseAndClear(container->mesh);
    gfx::ReleaseAndClear(container->skinInfo);
    // The mesh and skin information belong to the base type; the other references exist only in
    // this allocator's own container type.
    if (auto* ours = dynamic_cast<CModelMeshContainer*>(container)) {
        gfx::ReleaseAndClear(ours->preSkinningMesh);
        for (gfx::Texture*& texture : ours->textures) gfx::ReleaseAndClear(texture);
    }
    delete container;
    return os::S_OK;
}
