#pragma once
// Conversion of a skinned mesh for skinning in a vertex shader: the faces are split into
// groups (bone combinations) that each need at most a palette's worth of bones, and every
// vertex carries up to four weights and the palette slots of its bones.
#include <cstdint>
#include <vector>

#include "platform/gfx/mesh/mesh.h"
#include "platform/gfx/mesh/mesh_skin_info.h"

namespace gfx {

// A palette slot no bone of the group uses.
constexpr uint32_t kUnusedBone = 0xFFFFFFFF;
// Bones one vertex follows at most.
constexpr uint32_t kMaxVertexInfluences = 4;

// One group of faces. In the converted mesh a group's position is its subset id; attribId
// is the material its faces had.
struct BoneCombination {
    uint32_t attribId = 0;
    uint32_t faceStart = 0;
    uint32_t faceCount = 0;
    uint32_t vertexStart = 0;
    uint32_t vertexCount = 0;
    std::vector<uint32_t> boneIds;  // paletteSize entries: bone per slot, or kUnusedBone
};

struct IndexedBlendedMesh {
    Mesh* mesh = nullptr;  // one reference for the caller
    uint32_t maxVertexInfluences = 0;
    std::vector<BoneCombination> combinations;
};

// The declaration of the converted vertices: FLOAT3 position, FLOAT3 blend weights (the
// fourth weight is one minus their sum), UBYTE4 blend indices (palette slots), FLOAT3
// normal and FLOAT2 texture coordinate, copied where the source has them.
VertexDeclaration IndexedBlendedDeclaration();

// D3DERR_INVALIDCALL for a palette smaller than 4 or a skin of other vertices than the mesh.
// A vertex's weights beyond its four largest are dropped and the rest scaled to sum 1.
// Faces keep their order within a material; the groups are listed material by material.
os::Result ConvertToIndexedBlendedMesh(const SkinInfo& skin, const Mesh& source, uint32_t options,
                                       uint32_t paletteSize, IndexedBlendedMesh* result);

}  // namespace gfx
