/*
 * Writes cooked meshes into memory, as a header of tag and two counts followed by vertices and
 * then triangles, and reads them back with CreateTriangleMesh. A valid square shows that a whole
 * mesh is read to its last byte. Headers with false counts and streams cut short must give null
 * without the stream overrunning, and lookups outside a loaded mesh must give harmless values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/physics/memory_stream.h"
#include "platform/physics/cooked_mesh_format.h"
#include "platform/physics/triangle_mesh.h"
#include "tests/support/binary_writer.h"

namespace {

// The tag, the vertex count and the triangle count, four bytes each.
constexpr size_t kHeaderBytes = 12;
// Three floats.
constexpr size_t kVertexBytes = 12;
// Three 32-bit indices.
constexpr size_t kTriangleBytes = 12;

// Writes the counts as given, whether or not matching data follows, so that tests can claim more
// than they supply.
testsupport::BinaryWriter CookedHeader(uint32_t vertexCount, uint32_t triangleCount) {
    testsupport::BinaryWriter writer;
    writer.UInt32(physics::kCookedMeshTag).UInt32(vertexCount).UInt32(triangleCount);
    return writer;
}

// A unit square in two triangles.
std::vector<uint8_t> SquareBytes() {
    testsupport::BinaryWriter writer = CookedHeader(4, 2);
    writer.Vector3(0, 0, 0).Vector3(1, 0, 0).Vector3(1, 1, 0).Vector3(0, 1, 0);
    // Both triangles share the diagonal from corner 0 to corner 2.
    writer.UInt32(0).UInt32(1).UInt32(2).UInt32(0).UInt32(2).UInt32(3);
    return writer.Data();
}

TEST(TriangleMesh, ReadsTheCookedVerticesAndTriangles) {
    const std::vector<uint8_t> bytes = SquareBytes();
    const MemoryReadBuffer stream(bytes.data(), bytes.size());
    const auto mesh = physics::CreateTriangleMesh(stream);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetVertexCount(), 4u);
    EXPECT_EQ(mesh->GetTriangleCount(), 2u);
    const physics::Vec3 corner = mesh->GetVertex(2);
    EXPECT_EQ(corner.x, 1.0f);
    EXPECT_EQ(corner.y, 1.0f);
    ASSERT_NE(mesh->GetTriangle(1), nullptr);
    // The second triangle is 0, 2, 3, so its last index is 3.
    EXPECT_EQ(mesh->GetTriangle(1)[2], 3);
    EXPECT_EQ(stream.GetBytesLeft(), 0u);
}

// Each count is refused from the header alone: nothing past the counts is read, so nothing
// of the claimed size is allocated either.
TEST(TriangleMesh, CountsBeyondTheBytesLeftAreRefusedBeforeAnyRead) {
    struct Case {
        const char* what;
        uint32_t vertices;
        uint32_t triangles;
    };
    // 0x15555556 * 12 is 2^32 + 8, which 32-bit arithmetic would take for 8 bytes; with 12 more
    // for the other count that would seem to fit in the 28 supplied. In the last case 2 vertices
    // need 24 bytes and 1 triangle 12: either fits in 28, but the sum of 36 does not.
    const Case cases[] = {
        {"2^28 vertices", 1u << 28, 1},
        {"the largest vertex count", physics::kCookedMeshMaxCount, 1},
        {"the largest triangle count", 1, physics::kCookedMeshMaxCount},
        {"both counts at their largest", physics::kCookedMeshMaxCount, physics::kCookedMeshMaxCount},
        {"vertices whose bytes wrap to 8 in 32 bits", 0x15555556u, 1},
        {"triangles whose bytes wrap to 8 in 32 bits", 1, 0x15555556u},
        {"counts whose bytes wrap in 64 bits", 0xFFFFFFFFu, 0xFFFFFFFFu},
        {"each count fits alone, not both", 2, 1},
    };
    for (const Case& c : cases) {
        testsupport::BinaryWriter writer = CookedHeader(c.vertices, c.triangles);
        // Enough for one vertex and one triangle (24 bytes), so a count of 1 is never by itself
        // the reason for the refusal.
        writer.Bytes(std::vector<uint8_t>(28, 0));
        ASSERT_EQ(writer.Size(), 40u);
        const MemoryReadBuffer stream(writer.Data().data(), writer.Size());
        EXPECT_EQ(physics::CreateTriangleMesh(stream), nullptr) << c.what;
        // Stopping right behind the header shows that the counts were checked before any vertex
        // was read.
        EXPECT_EQ(stream.GetPosition(), kHeaderBytes) << c.what;
        EXPECT_FALSE(stream.Overran()) << c.what;
    }
}

TEST(TriangleMesh, AStreamCutShortIsRefusedWithoutReadingPastItsEnd) {
    const std::vector<uint8_t> whole = SquareBytes();
    // 12 + 4 * 12 = 60 of the 84 bytes, so the cases below cut the stream at 29, 60, 64, 72 and
    // 83.
    const size_t trianglesStart = kHeaderBytes + 4 * kVertexBytes;
    struct Case {
        const char* what;
        size_t size;
    };
    const Case cases[] = {
        {"inside the vertices", kHeaderBytes + kVertexBytes + 5},
        {"where the triangles start", trianglesStart},
        {"inside the first triangle", trianglesStart + 4},
        {"between the triangles", trianglesStart + kTriangleBytes},
        {"one byte short", whole.size() - 1},
    };
    for (const Case& c : cases) {
        const MemoryReadBuffer stream(whole.data(), c.size);
        EXPECT_EQ(physics::CreateTriangleMesh(stream), nullptr) << c.what;
        // The refusal has to come from comparing sizes, not from a read that ran off the end.
        EXPECT_FALSE(stream.Overran()) << c.what;
    }
}

TEST(TriangleMesh, IndicesOutOfRangeGiveAZeroVertexAndNoTriangle) {
    const std::vector<uint8_t> bytes = SquareBytes();
    const MemoryReadBuffer stream(bytes.data(), bytes.size());
    const auto mesh = physics::CreateTriangleMesh(stream);
    ASSERT_NE(mesh, nullptr);
    // Tries the largest 32-bit index and the first one past the end, which an off-by-one check
    // would let through.
    for (const uint32_t vertex : {static_cast<uint32_t>(-1), mesh->GetVertexCount()}) {
        const physics::Vec3 point = mesh->GetVertex(vertex);
        EXPECT_EQ(point.x, 0.0f) << vertex;
        EXPECT_EQ(point.y, 0.0f) << vertex;
        EXPECT_EQ(point.z, 0.0f) << vertex;
    }
    for (const uint32_t triangle : {static_cast<uint32_t>(-1), mesh->GetTriangleCount()}) {
        EXPECT_EQ(mesh->GetTriangle(triangle), nullptr) << triangle;
    }
}

}  // namespace
