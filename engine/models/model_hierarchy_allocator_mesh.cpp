/*
 * Turns a loaded mesh into the forms the models draw. One function clones a mesh and computes
 * normals for it; another replaces a skinned container's mesh with an indexed-blended one and
 * grows the shared g_SkinningPalette to fit; the last swaps in a 32-bit copy with tangent frames
 * and sorted faces. The container functions work in place, so the order of their assignments
 * decides which mesh the container owns when a step fails.
 */
#include "engine/models/model_hierarchy_allocator_mesh.h"

#include <algorithm>
#include <vector>

#include "engine/models/models_globals.h"
#include "platform/gfx/device/caps.h"
#include "platform/gfx/device/device.h"
#include "platform/gfx/mesh/mesh.h"
#include "platform/gfx/mesh/mesh_geometry.h"
#include "platform/gfx/mesh/mesh_skin_info.h"
#include "platform/gfx/mesh/mesh_tangent_frame.h"

namespace {

constexpr float kPartialEdgeThreshold = 0.01f;
constexpr float kSingularPointThreshold = 0.25f;
constexpr float kNormalEdgeThreshold = 0.01f;

// A null device counts as one that cannot skin, which sends the mesh to software vertex
// processing.
bool CanSkinInVertexShader(const gfx::Device* device) {
    return device != nullptr && device->GetCaps().vertexShaderVersion >= gfx::VertexShaderVersion(1, 1);
}

// A mesh made for software vertex processing stays in system memory.
uint32_t FramedMeshOptions(const gfx::Mesh& mesh) {
    const bool systemMemory = (mesh.GetOptions() & gfx::kMeshSystemMem) == gfx::kMeshSystemMem;
    return mesh.GetOptions() | gfx::kMesh32Bit | (systemMemory ? 0u : gfx::kMeshManaged);
}

// The careful computation splits no vertex, so where it would have to, the plain one answers.
os::Result ComputeMissingFrames(gfx::Mesh& mesh, const gfx::TangentFrameElements& had) {
    // had describes the mesh before the elements were added; the current declaration would show
    // every part as present.
    gfx::TangentFrameRequest request;
    request.tangents = !had.tangent;
    request.binormals = !had.binormal;
    request.normals = !had.normal;
    request.partialEdgeThreshold = kPartialEdgeThreshold;
    request.singularPointThreshold = kSingularPointThreshold;
    request.normalEdgeThreshold = kNormalEdgeThreshold;
    if (os::Succeeded(gfx::ComputeTangentFrameEx(mesh, request))) return os::S_OK;
    return gfx::ComputeTangentFrame(mesh, !had.normal);
}

os::Result SortByMaterial(gfx::Mesh& mesh, std::vector<uint32_t>& adjacency) {
    // Adjacency takes three entries per face, 300 for 100 faces. At any other size it cannot
    // describe this mesh, so the sort runs without it and leaves it unchanged.
    if (adjacency.size() != static_cast<size_t>(mesh.GetNumFaces()) * 3) {
        return mesh.OptimizeInplace(gfx::kOptimizeAttrSort, {}, nullptr);
    }
    std::vector<uint32_t> sorted;
    const os::Result result = mesh.OptimizeInplace(gfx::kOptimizeAttrSort, adjacency, &sorted);
    if (os::Succeeded(result)) adjacency = std::move(sorted);
    return result;
}

}  // namespace

os::Result MakeMeshWithNormals(const gfx::Mesh& mesh, gfx::Mesh** withNormals) {
    gfx::VertexDeclaration declaration = mesh.GetDeclaration();
    // The normal starts where the old vertex ends: after a 12-byte position and an 8-byte texture
    // coordinate, at offset 20.
    const uint16_t offset = static_cast<uint16_t>(gfx::DeclarationVertexSize(declaration));
    declaration.push_back({0, offset, gfx::DeclType::Float3, 0, gfx::DeclUsage::Normal, 0});
    const os::Result cloned = mesh.CloneMesh(mesh.GetOptions(), declaration, mesh.GetDevice(), withNormals);
    if (os::Failed(cloned)) return cloned;
    const os::Result computed = gfx::ComputeNormals(**withNormals);
    if (os::Failed(computed)) gfx::ReleaseAndClear(*withNormals);
    return computed;
}

os::Result ConvertContainerForSkinning(CModelMeshContainer& container) {
    gfx::SkinInfo& skin = *container.skinInfo;
    const uint32_t bones = skin.GetNumBones();
    // The offsets are appended, so boneOffsets must be empty on entry for its positions to match
    // the bone numbers.
    for (uint32_t bone = 0; bone < bones; ++bone) container.boneOffsets.push_back(*skin.GetBoneOffsetMatrix(bone));
    container.paletteEntries = std::min(kSkinningPaletteLimit, bones);
    container.softwareVertexProcessing = !CanSkinInVertexShader(container.mesh->GetDevice());
    const uint32_t pool = container.softwareVertexProcessing ? gfx::kMeshSystemMem : gfx::kMeshManaged;
    gfx::IndexedBlendedMesh converted;
    // The size asked for is at least what one vertex can reference, even where a small skeleton
    // leaves paletteEntries lower.
    const os::Result result = gfx::ConvertToIndexedBlendedMesh(
        skin, *container.mesh, pool, std::max(container.paletteEntries, gfx::kMaxVertexInfluences), &converted);
    if (os::Failed(result)) return result;
    // The loaded mesh changes owner only after the conversion has succeeded; on failure it is
    // still container.mesh.
    container.preSkinningMesh = container.mesh;
    container.mesh = converted.mesh;
    container.boneCombinations = std::move(converted.combinations);
    container.maxVertexInfluences = converted.maxVertexInfluences;
    // Grows but never shrinks here: at 40 entries, a mesh of 55 bones extends it to 55 and one of
    // 30 leaves it alone.
    if (g_SkinningPalette.size() < bones) g_SkinningPalette.resize(bones, gfx::MatrixIdentity());
    return os::S_OK;
}

os::Result AddContainerTangentFrames(CModelMeshContainer& container) {
    const gfx::Mesh& mesh = *container.mesh;
    const gfx::TangentFrameElements had = gfx::FindTangentFrameElements(mesh.GetDeclaration());
    gfx::VertexDeclaration declaration;
    os::Result result = gfx::AddTangentFrameElements(mesh.GetDeclaration(), &declaration);
    if (os::Failed(result)) return result;
    gfx::Mesh* framed = nullptr;
    result = mesh.CloneMesh(FramedMeshOptions(mesh), declaration, mesh.GetDevice(), &framed);
    if (os::Failed(result)) return result;
    // The reference mesh refers to the object released here, so nothing below may use it.
    gfx::ReleaseAndClear(container.mesh);
    container.mesh = framed;
    if (had.texCoord && (!had.tangent || !had.binormal)) {
        result = ComputeMissingFrames(*framed, had);
        if (os::Failed(result)) return result;
    }
    return SortByMaterial(*framed, container.adjacency);
}
