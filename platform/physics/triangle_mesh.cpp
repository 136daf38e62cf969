/*
 * Builds a triangle mesh from a cooked stream and hands it to Bullet. CreateTriangleMesh checks
 * the header and the indices, then moves the arrays into a TriangleMesh, whose Bullet shape reads
 * those same arrays in place.
 */
#include "platform/physics/triangle_mesh.h"

#include <btBulletCollisionCommon.h>

#include "platform/physics/cooked_mesh_format.h"

namespace physics {

namespace {

constexpr size_t kVertexBytes = 3 * sizeof(float);
constexpr size_t kTriangleBytes = 3 * sizeof(int32_t);

// Divides rather than multiplies, so that no count can overflow the product.
bool RecordsFit(uint32_t count, size_t recordBytes, size_t bytesLeft) { return count <= bytesLeft / recordBytes; }

// The first check keeps the subtraction from wrapping below zero. With 100 bytes left, 5 vertices
// take 60, and the remaining 40 hold 3 triangles of 12 bytes but not 4.
bool CountsFit(uint32_t vertexCount, uint32_t triangleCount, size_t bytesLeft) {
    if (!RecordsFit(vertexCount, kVertexBytes, bytesLeft)) return false;
    return RecordsFit(triangleCount, kTriangleBytes, bytesLeft - vertexCount * kVertexBytes);
}

}  // namespace

// Bullet's array keeps pointers into the two vectors, not copies, so they must not be resized
// while this lives. The array is declared before the shape because the shape is built from it.
struct TriangleMesh::Bullet {
    Bullet(std::vector<float>& points, std::vector<int32_t>& indices)
        : array(static_cast<int>(indices.size() / 3), indices.data(), kTriangleBytes,
                static_cast<int>(points.size() / 3), points.data(), kVertexBytes),
          shape(&array, true) {}

    btTriangleIndexVertexArray array;
    btBvhTriangleMeshShape shape;
};

// m_bullet is declared last in the class, so it is built from the filled members, not the
// moved-from parameters, and is destroyed before them.
TriangleMesh::TriangleMesh(std::vector<float> points, std::vector<int32_t> indices)
    : m_points(std::move(points)), m_indices(std::move(indices)),
      m_bullet(std::make_unique<Bullet>(m_points, m_indices)) {}

// Defaulted here because unique_ptr needs the complete Bullet type to delete it.
TriangleMesh::~TriangleMesh() = default;

Vec3 TriangleMesh::GetVertex(uint32_t vertex) const {
    if (vertex >= GetVertexCount()) return {0.0f, 0.0f, 0.0f};
    const size_t first = static_cast<size_t>(vertex) * 3;
    return {m_points[first], m_points[first + 1], m_points[first + 2]};
}

const int32_t* TriangleMesh::GetTriangle(uint32_t triangle) const {
    if (triangle >= GetTriangleCount()) return nullptr;
    return &m_indices[static_cast<size_t>(triangle) * 3];
}

// The mesh keeps ownership: the pointer is good only while the mesh lives.
btBvhTriangleMeshShape* TriangleMesh::GetBulletShape() const { return &m_bullet->shape; }

// The reads must keep this order, as the stream has no other structure: tag, vertex count,
// triangle count, points, indices.
std::shared_ptr<TriangleMesh> CreateTriangleMesh(const Stream& stream) {
    if (stream.ReadDword() != kCookedMeshTag) return nullptr;
    const uint32_t vertexCount = stream.ReadDword();
    const uint32_t triangleCount = stream.ReadDword();
    if (vertexCount == 0 || triangleCount == 0 || vertexCount > kCookedMeshMaxCount ||
        triangleCount > kCookedMeshMaxCount || !CountsFit(vertexCount, triangleCount, stream.GetBytesLeft())) {
        return nullptr;
    }
    std::vector<float> points(static_cast<size_t>(vertexCount) * 3);
    stream.ReadBuffer(points.data(), vertexCount * kVertexBytes);
    std::vector<int32_t> indices(static_cast<size_t>(triangleCount) * 3);
    for (int32_t& index : indices) {
        const uint32_t read = stream.ReadDword();
        // Compared while unsigned, so a stored negative index shows up as a huge number and is
        // refused too.
        if (read >= vertexCount) return nullptr;
        index = static_cast<int32_t>(read);
    }
    return std::shared_ptr<TriangleMesh>(new TriangleMesh(std::move(points), std::move(indices)));
}

}  // namespace physics
