/*
 * Tests the mesh object from creation to the geometry computed from it: buffer sizes and locks,
 * adjacency, sorting and vertex cache order, cloning, normals and bounds. Make creates a mesh from
 * plain lists and Fill writes them in through the three locks; Indices and Position read the
 * result back for comparison. Most cases use a unit square of two faces, small enough to follow
 * every index by hand. MeshRef owns each mesh, so a test that stops early still releases it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/gfx/mesh/mesh.h"
#include "platform/gfx/mesh/mesh_geometry.h"
#include "tests/platform/gfx/math/math_expectations.h"

namespace {

using gfx::DeclType;
using gfx::DeclUsage;
using gfx::Mesh;
using gfx::VertexElement;

const std::vector<VertexElement> kPositionOnly = {{0, 0, DeclType::Float3, 0, DeclUsage::Position, 0}};
// The normal follows the 12-byte position directly, giving 24 bytes a vertex.
const std::vector<VertexElement> kPositionNormal = {{0, 0, DeclType::Float3, 0, DeclUsage::Position, 0},
                                                    {0, 12, DeclType::Float3, 0, DeclUsage::Normal, 0}};

// Releases the mesh at the end of the test.
struct MeshRef {
    ~MeshRef() { gfx::ReleaseAndClear(mesh); }
    Mesh* operator->() const { return mesh; }
    Mesh* mesh = nullptr;
};

// Copies each position to the start of its vertex, so the declaration must put the position at
// offset 0; other elements are not written. Indices are not checked against the vertex count,
// which the test of bad indices relies on. The lists must not be longer than the mesh's buffers.
void Fill(Mesh& mesh, const std::vector<gfx::Vec3>& positions, const std::vector<uint32_t>& indices,
          const std::vector<uint32_t>& attributes) {
    std::span<uint8_t> bytes;
    ASSERT_EQ(mesh.LockVertexBuffer(&bytes), os::S_OK);
    for (size_t v = 0; v < positions.size(); ++v) {
        std::memcpy(bytes.data() + v * mesh.GetNumBytesPerVertex(), &positions[v], sizeof(gfx::Vec3));
    }
    mesh.UnlockVertexBuffer();
    ASSERT_EQ(mesh.LockIndexBuffer(&bytes), os::S_OK);
    for (size_t i = 0; i < indices.size(); ++i) {
        if (mesh.Uses32BitIndices()) {
            std::memcpy(bytes.data() + i * 4, &indices[i], 4);
        } else {
            // With 16-bit indices each value is cut to its low 16 bits, so the lists given here
            // have to stay below 65536.
            const auto narrow = static_cast<uint16_t>(indices[i]);
            std::memcpy(bytes.data() + i * 2, &narrow, 2);
        }
    }
    mesh.UnlockIndexBuffer();
    std::span<uint32_t> ids;
    ASSERT_EQ(mesh.LockAttributeBuffer(&ids), os::S_OK);
    std::copy(attributes.begin(), attributes.end(), ids.begin());
    mesh.UnlockAttributeBuffer();
}

// Takes the face count from the indices and the vertex count from the positions. The mesh comes
// back through ref because the ASSERT macros work only in functions that return void.
void Make(MeshRef& ref, const std::vector<gfx::Vec3>& positions, const std::vector<uint32_t>& indices,
          const std::vector<uint32_t>& attributes, uint32_t options = gfx::kMeshManaged,
          const std::vector<VertexElement>& declaration = kPositionOnly) {
    ASSERT_EQ(gfx::CreateMesh(static_cast<uint32_t>(indices.size() / 3), static_cast<uint32_t>(positions.size()),
                              options, declaration, nullptr, &ref.mesh),
              os::S_OK);
    Fill(*ref.mesh, positions, indices, attributes);
}

std::vector<uint32_t> Indices(const Mesh& mesh) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < mesh.GetNumFaces() * 3u; ++i) out.push_back(mesh.GetIndex(i));
    return out;
}

// Works for FLOAT3 positions only; the clone test, with its four-float position, reads the raw
// bytes instead.
gfx::Vec3 Position(const Mesh& mesh, uint32_t vertex) {
    return mesh.ReadFloat3(*mesh.FindFloat3(DeclUsage::Position), vertex);
}

// The unit square as two triangles sharing the edge 0-2, clockwise seen from -z.
const std::vector<gfx::Vec3> kSquare = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
const std::vector<uint32_t> kSquareFaces = {0, 3, 2, 0, 2, 1};

TEST(MeshTest, MakingRefusesWhatCannotBeAMesh) {
    // Starts as a non-null value so that the check after the first call proves a failure sets the
    // output to null.
    Mesh* mesh = reinterpret_cast<Mesh*>(1);
    EXPECT_EQ(gfx::CreateMesh(0, 3, 0, kPositionOnly, nullptr, &mesh), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(mesh, nullptr);
    EXPECT_EQ(gfx::CreateMesh(1, 0, 0, kPositionOnly, nullptr, &mesh), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(gfx::CreateMesh(1, 3, 0, {}, nullptr, &mesh), os::D3DERR_INVALIDCALL);
    // The normal starts at byte 8, inside the position's bytes 0 to 11.
    const std::vector<VertexElement> overlapping = {{0, 0, DeclType::Float3, 0, DeclUsage::Position, 0},
                                                    {0, 8, DeclType::Float3, 0, DeclUsage::Normal, 0}};
    EXPECT_EQ(gfx::CreateMesh(1, 3, 0, overlapping, nullptr, &mesh), os::D3DERR_INVALIDCALL);
    // These two do not overlap, so the repeated usage and index alone must get them refused.
    const std::vector<VertexElement> twice = {{0, 0, DeclType::Float2, 0, DeclUsage::TexCoord, 0},
                                              {0, 8, DeclType::Float2, 0, DeclUsage::TexCoord, 0}};
    EXPECT_EQ(gfx::CreateMesh(1, 3, 0, twice, nullptr, &mesh), os::D3DERR_INVALIDCALL);
    // With 16-bit indices 65536 vertices are too many, although the highest index, 65535, would
    // fit; kMesh32Bit lifts the limit.
    EXPECT_EQ(gfx::CreateMesh(1, 65536, 0, kPositionOnly, nullptr, &mesh), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(gfx::CreateMesh(1, 65536, gfx::kMesh32Bit, kPositionOnly, nullptr, &mesh), os::S_OK);
    gfx::ReleaseAndClear(mesh);
}

TEST(MeshTest, BuffersAreSizedByTheDeclarationAndIndexWidthAndLockOnceAtATime) {
    MeshRef narrow, wide;
    ASSERT_EQ(gfx::CreateMesh(2, 4, 0, kPositionNormal, nullptr, &narrow.mesh), os::S_OK);
    ASSERT_EQ(gfx::CreateMesh(2, 4, gfx::kMesh32Bit, kPositionNormal, nullptr, &wide.mesh), os::S_OK);
    EXPECT_EQ(narrow->GetNumBytesPerVertex(), 24u);
    std::span<uint8_t> bytes;
    ASSERT_EQ(narrow->LockIndexBuffer(&bytes), os::S_OK);
    // 2 faces have 6 indices: 12 bytes at 16 bits each, and 24 at 32 bits below. The 4 vertices of
    // 24 bytes make 96.
    EXPECT_EQ(bytes.size(), 12u);
    // A second lock is refused while the first is held, and so is an unlock without a lock.
    EXPECT_EQ(narrow->LockIndexBuffer(&bytes), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(narrow->UnlockIndexBuffer(), os::S_OK);
    EXPECT_EQ(narrow->UnlockIndexBuffer(), os::D3DERR_INVALIDCALL);
    ASSERT_EQ(wide->LockIndexBuffer(&bytes), os::S_OK);
    EXPECT_EQ(bytes.size(), 24u);
    wide->UnlockIndexBuffer();
    ASSERT_EQ(wide->LockVertexBuffer(&bytes), os::S_OK);
    EXPECT_EQ(bytes.size(), 96u);
    // Optimizing has to be refused here because the vertex buffer is still locked.
    EXPECT_EQ(wide->OptimizeInplace(gfx::kOptimizeAttrSort, {}, nullptr), os::D3DERR_INVALIDCALL);
    wide->UnlockVertexBuffer();
}

TEST(MeshTest, AdjacencyPairsTheFacesOnEachSideOfAnEdge) {
    MeshRef mesh;
    Make(mesh, kSquare, kSquareFaces, {0, 0});
    std::vector<uint32_t> adjacency;
    // Entry 3f + e names the face across edge e of face f, where edge e runs from corner e to the
    // next one. The shared edge is the last of face 0 and the first of face 1, so entries 2 and 3
    // are filled.
    ASSERT_EQ(mesh->GenerateAdjacency(0.0f, &adjacency), os::S_OK);
    // Face 0's edge 2-0 and face 1's edge 0-2.
    EXPECT_EQ(adjacency, (std::vector<uint32_t>{gfx::kNoNeighbour, gfx::kNoNeighbour, 1, 0, gfx::kNoNeighbour,
                                                gfx::kNoNeighbour}));
}

TEST(MeshTest, AdjacencyJoinsCornersThatLieWithinEpsilon) {
    MeshRef mesh;
    // Face 1 has corners of its own at the places of 0 and 2, one of them slightly off.
    Make(mesh, {{0, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.0000005f, 0, 0}, {1, 1, 0}, {1, 0, 0}}, {0, 2, 1, 3, 4, 5}, {0, 0});
    // With epsilon 0 only one end of the edge matches, (1, 1, 0), and that joins nothing. The
    // other end is off by 0.0000005, which 0.000001 covers, so the faces become neighbours in both
    // directions.
    std::vector<uint32_t> exact, near;
    ASSERT_EQ(mesh->GenerateAdjacency(0.0f, &exact), os::S_OK);
    ASSERT_EQ(mesh->GenerateAdjacency(1e-6f, &near), os::S_OK);
    EXPECT_EQ(exact[2], gfx::kNoNeighbour);
    EXPECT_EQ(near[2], 1u);
    EXPECT_EQ(near[3], 0u);
}

TEST(MeshTest, IndicesPastTheVerticesAreRefusedByEveryWalk) {
    MeshRef mesh;
    Make(mesh, kSquare, {0, 3, 2, 0, 2, 7}, {0, 0});
    std::vector<uint32_t> adjacency;
    Mesh* clone = nullptr;
    EXPECT_EQ(mesh->GenerateAdjacency(0.0f, &adjacency), os::D3DXERR_INVALIDMESH);
    EXPECT_EQ(mesh->OptimizeInplace(gfx::kOptimizeAttrSort, {}, nullptr), os::D3DXERR_INVALIDMESH);
    EXPECT_EQ(mesh->CloneMesh(0, kPositionNormal, nullptr, &clone), os::D3DXERR_INVALIDMESH);
    // The output stays null after the refusal, so there is no clone to release.
    EXPECT_EQ(clone, nullptr);
}

TEST(MeshTest, AttributeSortGroupsFacesByMaterialKeepingTheirOrderAndBuildsTheTable) {
    MeshRef mesh;
    const std::vector<gfx::Vec3> strip = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}};
    Make(mesh, strip, {0, 1, 2, 3, 4, 5, 1, 2, 3, 2, 3, 4}, {1, 0, 1, 0});
    // Faces 1 and 3 have material 0 and come first, then faces 0 and 2, each pair in its old
    // order. Vertices are not moved, so the ranges in the table may overlap: material 0 uses
    // vertices 2 to 5, material 1 vertices 0 to 3.
    ASSERT_EQ(mesh->OptimizeInplace(gfx::kOptimizeAttrSort, {}, nullptr), os::S_OK);
    EXPECT_EQ(std::vector<uint32_t>(mesh->AttributeIds().begin(), mesh->AttributeIds().end()),
              (std::vector<uint32_t>{0, 0, 1, 1}));
    EXPECT_EQ(Indices(*mesh.mesh), (std::vector<uint32_t>{3, 4, 5, 2, 3, 4, 0, 1, 2, 1, 2, 3}));
    const auto table = mesh->GetAttributeTable();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].attribId, 0u);
    EXPECT_EQ(table[0].faceStart, 0u);
    EXPECT_EQ(table[0].faceCount, 2u);
    EXPECT_EQ(table[0].vertexStart, 2u);
    EXPECT_EQ(table[0].vertexCount, 4u);
    EXPECT_EQ(table[1].faceStart, 2u);
    EXPECT_EQ(table[1].vertexStart, 0u);
    EXPECT_EQ(table[1].vertexCount, 4u);
}

TEST(MeshTest, VertexCacheOrderRenumbersByFirstUseDropsUnusedVerticesAndCarriesTheAdjacency) {
    MeshRef mesh;
    // Vertex 4 is used by no face.
    Make(mesh, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {9, 9, 9}}, {0, 3, 2, 0, 2, 1}, {1, 0});
    std::vector<uint32_t> adjacency, carried;
    ASSERT_EQ(mesh->GenerateAdjacency(0.0f, &adjacency), os::S_OK);
    ASSERT_EQ(mesh->OptimizeInplace(gfx::kOptimizeAttrSort | gfx::kOptimizeVertexCache, adjacency, &carried), os::S_OK);
    EXPECT_EQ(mesh->GetNumVertices(), 4u);
    // The material-0 face (0 2 1) comes first and numbers its corners 0, 1, 2.
    EXPECT_EQ(Indices(*mesh.mesh), (std::vector<uint32_t>{0, 1, 2, 0, 3, 1}));
    ExpectVec3Near(Position(*mesh.mesh, 1), 1, 1, 0);
    ExpectVec3Near(Position(*mesh.mesh, 2), 1, 0, 0);
    ExpectVec3Near(Position(*mesh.mesh, 3), 0, 1, 0);
    std::vector<uint32_t> regenerated;
    ASSERT_EQ(mesh->GenerateAdjacency(0.0f, &regenerated), os::S_OK);
    // The carried adjacency must equal one worked out afresh from the reordered faces, or it would
    // name faces by their old places.
    EXPECT_EQ(carried, regenerated);
    // Adjacency cannot be carried over when none was given, and a list that is given needs 3
    // entries a face: 6 here, not 5.
    EXPECT_EQ(mesh->OptimizeInplace(gfx::kOptimizeAttrSort, {}, &carried), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(mesh->OptimizeInplace(gfx::kOptimizeAttrSort, std::vector<uint32_t>(5), nullptr), os::D3DERR_INVALIDCALL);
}

TEST(MeshTest, CloningKeepsTheFacesAndMovesEachElementToTheNewLayout) {
    MeshRef source, clone;
    Make(source, kSquare, kSquareFaces, {3, 4}, gfx::kMeshManaged);
    // The normal comes first and the position grows to four floats, so no element keeps its place:
    // 12 + 16 = 28 bytes a vertex.
    const std::vector<VertexElement> layout = {{0, 0, DeclType::Float3, 0, DeclUsage::Normal, 0},
                                               {0, 12, DeclType::Float4, 0, DeclUsage::Position, 0}};
    ASSERT_EQ(source->CloneMesh(gfx::kMesh32Bit, layout, nullptr, &clone.mesh), os::S_OK);
    EXPECT_TRUE(clone->Uses32BitIndices());
    EXPECT_EQ(clone->GetNumBytesPerVertex(), 28u);
    EXPECT_EQ(Indices(*clone.mesh), kSquareFaces);
    EXPECT_EQ(std::vector<uint32_t>(clone->AttributeIds().begin(), clone->AttributeIds().end()),
              (std::vector<uint32_t>{3, 4}));
    float vertex[7];
    // Reads vertex 2, the corner (1, 1, 0): floats 0 to 2 are the normal, 3 to 6 the position.
    std::memcpy(vertex, clone->VertexBytes().data() + 2 * 28, sizeof vertex);
    EXPECT_EQ(vertex[0], 0.0f);  // the source had no normal
    EXPECT_EQ(vertex[3], 1.0f);
    EXPECT_EQ(vertex[4], 1.0f);
    EXPECT_EQ(vertex[5], 0.0f);
    EXPECT_EQ(vertex[6], 1.0f);  // w of a widened position
}

TEST(MeshTest, NormalsPointOutOfTheClockwiseSideAndShareAtCommonVertices) {
    MeshRef mesh;
    // The square, and a face standing up along its edge 1-2 facing +x.
    Make(mesh, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {1, 0, 1}, {7, 7, 7}}, {0, 3, 2, 0, 2, 1, 1, 2, 4},
         {0, 0, 0}, gfx::kMeshManaged, kPositionNormal);
    ASSERT_EQ(gfx::ComputeNormals(*mesh.mesh), os::S_OK);
    const gfx::VertexElement& normal = *mesh->FindFloat3(DeclUsage::Normal);
    ExpectVec3Near(mesh->ReadFloat3(normal, 0), 0, 0, -1);
    ExpectVec3Near(mesh->ReadFloat3(normal, 4), 1, 0, 0);
    // Corner 1 belongs to one face of the square and to the standing one. Their normals, (0, 0,
    // -1) and (1, 0, 0), count equally because the faces match in area and in angle there, so the
    // sum (1, 0, -1) is scaled to unit length.
    const float diagonal = 1.0f / std::sqrt(2.0f);
    ExpectVec3Near(mesh->ReadFloat3(normal, 1), diagonal, 0, -diagonal);
    // No face uses vertex 5; its normal must be zero, not the result of dividing by a zero length.
    ExpectVec3Near(mesh->ReadFloat3(normal, 5), 0, 0, 0);
    MeshRef flat;
    // A mesh without a normal element has nowhere to write the result.
    Make(flat, kSquare, kSquareFaces, {0, 0});
    EXPECT_EQ(gfx::ComputeNormals(*flat.mesh), os::D3DERR_INVALIDCALL);
}

TEST(MeshTest, TheBoundingBoxSpansEveryVertex) {
    MeshRef mesh;
    // Each vertex supplies one of the low values and one of the high ones, so leaving out any of
    // them would change the box.
    Make(mesh, {{1, -2, 3}, {-4, 5, 0.5f}, {2, 0, -6}}, {0, 1, 2}, {0});
    gfx::Vec3 low{}, high{};
    ASSERT_EQ(gfx::ComputeBoundingBox(*mesh.mesh, &low, &high), os::S_OK);
    ExpectVec3Near(low, -4, -2, -6);
    ExpectVec3Near(high, 2, 5, 3);
}

}  // namespace
