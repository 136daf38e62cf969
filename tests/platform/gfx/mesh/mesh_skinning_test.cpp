/*
 * Converts a skinned mesh into an indexed blended one and checks how its bones are shared out
 * among groups of limited size. The Strip helper makes a matching mesh and skin and releases both,
 * so a test has only the converted mesh left to release. Since every triangle needs exactly one
 * bone, face counts and bone counts can be compared directly.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/gfx/mesh/mesh_skinning.h"

namespace {

// A strip of separate triangles, triangle t moved wholly by bone t.
struct Strip {
    explicit Strip(uint32_t bones) {
        const gfx::VertexDeclaration declaration = {{0, 0, gfx::DeclType::Float3, 0, gfx::DeclUsage::Position, 0}};
        EXPECT_EQ(gfx::CreateMesh(bones, bones * 3, gfx::kMesh32Bit, declaration, nullptr, &mesh), os::S_OK);
        std::span<uint8_t> indices;
        mesh->LockIndexBuffer(&indices);
        // The cast holds only because the mesh was made with kMesh32Bit; 16-bit indices would give
        // a buffer half this long.
        auto* words = reinterpret_cast<uint32_t*>(indices.data());
        for (uint32_t i = 0; i < bones * 3; ++i) words[i] = i;
        mesh->UnlockIndexBuffer();
        std::vector<gfx::SkinBone> list;
        for (uint32_t b = 0; b < bones; ++b) {
            // Bone b moves vertices 3b to 3b + 2 at full weight, so bone 26 has vertices 78 to 80.
            list.push_back({"Bone" + std::to_string(b), gfx::MatrixIdentity(), {b * 3, b * 3 + 1, b * 3 + 2}, {1, 1, 1}});
        }
        EXPECT_EQ(gfx::CreateSkinInfo(bones * 3, std::move(list), &skin), os::S_OK);
    }
    ~Strip() {
        gfx::ReleaseAndClear(mesh);
        gfx::ReleaseAndClear(skin);
    }
    gfx::Mesh* mesh = nullptr;
    gfx::SkinInfo* skin = nullptr;
};

TEST(MeshSkinning, FortyBonesSplitIntoGroupsOfAtMost26) {
    Strip strip(40);
    gfx::IndexedBlendedMesh result;
    ASSERT_EQ(gfx::ConvertToIndexedBlendedMesh(*strip.skin, *strip.mesh, gfx::kMeshManaged, 26, &result), os::S_OK);
    ASSERT_EQ(result.combinations.size(), 2u);
    std::set<uint32_t> seen;
    uint32_t faces = 0;
    for (const gfx::BoneCombination& group : result.combinations) {
        // A group lists 26 slots even when it needs fewer. The second has 40 - 26 = 14 bones, and
        // kUnusedBone fills the rest.
        ASSERT_EQ(group.boneIds.size(), 26u);
        for (uint32_t bone : group.boneIds) {
            if (bone != gfx::kUnusedBone) seen.insert(bone);
        }
        faces += group.faceCount;
    }
    EXPECT_EQ(result.combinations[0].faceCount, 26u);
    EXPECT_EQ(faces, 40u);
    EXPECT_EQ(seen.size(), 40u);
    EXPECT_EQ(result.maxVertexInfluences, 1u);
    // Each vertex's blend index names its bone's slot in its own group.
    const gfx::VertexElement* slots =
        gfx::FindElement(result.mesh->GetDeclaration(), gfx::DeclUsage::BlendIndices, 0);
    ASSERT_NE(slots, nullptr);
    const gfx::BoneCombination& second = result.combinations[1];
    // The first group took 26 faces, so the second starts with the triangle of bone 26, and the
    // slot stored in its first corner must lead back to that bone.
    const uint32_t vertex = result.mesh->GetIndex(second.faceStart * 3);
    const uint8_t slot = result.mesh->VertexBytes()[vertex * result.mesh->GetNumBytesPerVertex() + slots->offset];
    EXPECT_EQ(second.boneIds[slot], 26u);
    result.mesh->Release();
}

TEST(MeshSkinning, RefusesASkinOfOtherVertices) {
    Strip strip(2);
    Strip other(3);
    gfx::IndexedBlendedMesh result;
    // The skin covers 9 vertices and the mesh has 6.
    EXPECT_EQ(gfx::ConvertToIndexedBlendedMesh(*other.skin, *strip.mesh, 0, 26, &result), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(result.mesh, nullptr);
}

}  // namespace
