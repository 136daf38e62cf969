/*
 * Builds and frees the frames and mesh containers of a model hierarchy. A container holds its own
 * references to its mesh and skin info; a mesh without normals is replaced by a clone that has
 * them, and a skinned one is then converted to an indexed blended mesh, with the source mesh kept
 * beside it. A failure in either step goes through DestroyMeshContainer, which releases what the
 * container holds so far, and the caller is left with a null container. Conversion also enlarges
 * the palette shared through g_SkinningPalette.
 */
#include "app/model_hierarchy_allocator.h"

#include <algorithm>

#include "app/app_globals.h"
#include "platform/gfx/caps.h"
#include "platform/gfx/device.h"
#include "platform/gfx/mesh.h"
#include "platform/gfx/mesh_geometry.h"
#include "platform/gfx/mesh_skin_info.h"

namespace {

gfx::Material GreyMaterial() {
    gfx::Material grey{};
    grey.colours.diffuse = {0.5f, 0.5f, 0.5f, 0.0f};
    grey.colours.specular = {0.5f, 0.5f, 0.5f, 0.0f};
    grey.colours.ambient = {0.5f, 0.5f, 0.5f, 0.0f};
    return grey;
}

// The mesh with a FLOAT3 normal after its elements, the normals computed.
os::Result AddNormals(const gfx::Mesh& mesh, gfx::Mesh** withNormals) {
    gfx::VertexDeclaration declaration = mesh.GetDeclaration();
    // The normal starts where the old vertex ends: a position with one FLOAT2 takes 20 bytes, so
    // the normal lies at offset 20 and the vertex grows to 32.
    const uint16_t offset = static_cast<uint16_t>(gfx::DeclarationVertexSize(declaration));
    declaration.push_back({0, offset, gfx::DeclType::Float3, 0, gfx::DeclUsage::Normal, 0});
    const os::Result cloned = mesh.CloneMesh(mesh.GetOptions(), declaration, mesh.GetDevice(), withNormals);
    if (os::Failed(cloned)) return cloned;
    const os::Result computed = gfx::ComputeNormals(**withNormals);
    // Clearing the pointer along with the release keeps DestroyMeshContainer from releasing the
    // clone a second time.
    if (os::Failed(computed)) gfx::ReleaseAndClear(*withNormals);
    return computed;
}

// A missing device counts as unable, which sends the mesh to software vertex processing.
bool CanSkinInVertexShader(const gfx::Device* device) {
    return device != nullptr && device->GetCaps().vertexShaderVersion >= gfx::VertexShaderVersion(1, 1);
}

os::Result ConvertForSkinning(CModelMeshContainer& container) {
    gfx::SkinInfo& skin = *container.skinInfo;
    const uint32_t bones = skin.GetNumBones();
    for (uint32_t bone = 0; bone < bones; ++bone) container.boneOffsets.push_back(*skin.GetBoneOffsetMatrix(bone));
    container.paletteEntries = std::min(kSkinningPaletteLimit, bones);
    container.softwareVertexProcessing = !CanSkinInVertexShader(container.mesh->GetDevice());
    // Software vertex processing reads the vertices on the CPU, so that mesh is placed in system
    // memory.
    const uint32_t pool = container.softwareVertexProcessing ? gfx::kMeshSystemMem : gfx::kMeshManaged;
    gfx::IndexedBlendedMesh converted;
    // paletteEntries stays at the bone count for a small skeleton, but the conversion is asked for
    // at least kMaxVertexInfluences entries.
    const os::Result result = gfx::ConvertToIndexedBlendedMesh(
        skin, *container.mesh, pool, std::max(container.paletteEntries, gfx::kMaxVertexInfluences), &converted);
    if (os::Failed(result)) return result;
    // The references change hands without AddRef or Release: the one on the source mesh moves to
    // preSkinningMesh, and the converted mesh brings its own. This waits for success, so that
    // after a failure mesh still holds the source and is released as usual.
    container.preSkinningMesh = container.mesh;
    container.mesh = converted.mesh;
    container.boneCombinations = std::move(converted.combinations);
    container.maxVertexInfluences = converted.maxVertexInfluences;
    // Sized by the full bone count, not by the capped paletteEntries. It only grows here, so a
    // model with fewer bones leaves the room made for a larger one.
    if (g_SkinningPalette.size() < bones) g_SkinningPalette.resize(bones, gfx::MatrixIdentity());
    return os::S_OK;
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
    // The caller's pointer is already null here, so every failure from this point on leaves it
    // null. Positions must be FLOAT3.
    if (mesh == nullptr || mesh->FindFloat3(gfx::DeclUsage::Position) == nullptr) return os::E_FAIL;
    auto* made = new CModelMeshContainer;
    made->name = name;
    if (mesh->FindFloat3(gfx::DeclUsage::Normal) != nullptr) {
        // The caller keeps its own reference, so the container adds one; a clone from AddNormals
        // already comes with the container's.
        made->mesh = mesh;
        mesh->AddRef();
    } else if (const os::Result added = AddNormals(*mesh, &made->mesh); os::Failed(added)) {
        DestroyMeshContainer(made);
        return added;
    }
    const size_t kept = std::min(materials.size(), static_cast<size_t>(kContainerMaterialLimit));
    made->materials.assign(materials.begin(), materials.begin() + kept);
    if (made->materials.empty()) made->materials.push_back(GreyMaterial());
    made->effects.assign(effects.begin(), effects.begin() + std::min(effects.size(), kept));
    made->adjacency.assign(adjacency.begin(), adjacency.end());
    if (skinInfo != nullptr) {
        made->skinInfo = skinInfo;
        skinInfo->AddRef();
        // One pointer for each bone, null until the bones are matched with the frames of their
        // names.
        made->boneMatrixPointers.assign(skinInfo->GetNumBones(), nullptr);
        if (const os::Result converted = ConvertForSkinning(*made); os::Failed(converted)) {
            DestroyMeshContainer(made);
            return converted;
        }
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
    // Only this allocator's own container type has a preSkinningMesh, hence the cast from the base
    // type.
    if (auto* ours = dynamic_cast<CModelMeshContainer*>(container)) gfx::ReleaseAndClear(ours->preSkinningMesh);
    delete container;
    return os::S_OK;
}
