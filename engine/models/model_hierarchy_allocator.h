#pragma once
// Makes and frees the frames and mesh containers of the models' frame hierarchies. Frames
// keep their combined transform beside their own; containers keep their materials' textures
// and the pointers from their bones to those combined transforms.
#include <cstdint>
#include <vector>

#include "platform/gfx/math/math_matrix.h"
#include "platform/gfx/mesh/frame_hierarchy.h"
#include "platform/gfx/mesh/mesh_skinning.h"

namespace gfx {
class Texture;
}

// The most materials a mesh container keeps.
constexpr int kContainerMaterialLimit = 6;
// The most bones one group of a skinned mesh draws with.
constexpr uint32_t kSkinningPaletteLimit = 26;

struct CModelFrame : gfx::Frame {
    gfx::Matrix combinedTransformation;
};

struct CModelMeshContainer : gfx::MeshContainer {
    // One per material kept (a reference each); null where it names none or it did not load.
    std::vector<gfx::Texture*> textures;
    // One per bone of the skin information, null until the bones are found.
    std::vector<gfx::Matrix*> boneMatrixPointers;
    // Skinned containers only: the mesh as loaded (mesh is then the converted one), the
    // bones' offsets, the groups and the palette entries each group fills.
    gfx::Mesh* preSkinningMesh = nullptr;
    std::vector<gfx::Matrix> boneOffsets;
    std::vector<gfx::BoneCombination> boneCombinations;
    uint32_t maxVertexInfluences = 0;
    uint32_t paletteEntries = 0;
    // Built for a device whose vertex shaders cannot skin.
    bool softwareVertexProcessing = false;
};

class CModelHierarchyAllocator final : public gfx::AllocateHierarchy {
public:
    // For the textures of the materials of the containers made next: 0 makes full chains.
    void SetTextureMipLevels(int32_t levels) { m_textureMipLevels = levels; }

    // A frame with a copy of the name and both transforms the identity.
    os::Result CreateFrame(std::string_view name, gfx::Frame** frame) override;
    // E_FAIL without a mesh or without a FLOAT3 position. The container keeps between 1 and
    // 6 materials (one grey one when none is given) with their effect instances, the
    // textures they name from the "textures" asset folders (a texture that does not load is
    // left out and logged to the error log), the adjacency and the skin information. A
    // skinned mesh is converted for skinning with a palette of at most 26 bones, and the
    // shared palette grows to its bone count. The container's mesh is a copy of the given
    // one (normals computed when it has none) with 32-bit indices and a tangent frame per
    // vertex, its faces sorted by material.
    os::Result CreateMeshContainer(std::string_view name, gfx::Mesh* mesh, std::span<const gfx::Material> materials,
                                   std::span<const gfx::EffectInstance> effects, std::span<const uint32_t> adjacency,
                                   gfx::SkinInfo* skinInfo, gfx::MeshContainer** container) override;
    os::Result DestroyFrame(gfx::Frame* frame) override;
    os::Result DestroyMeshContainer(gfx::MeshContainer* container) override;

private:
    void LoadTextures(CModelMeshContainer& container) const;

    int32_t m_textureMipLevels = 1;
};
