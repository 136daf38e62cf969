#pragma once
// A triangle mesh made from cooked bytes, shared by the shapes that use it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/stream.h"
#include "platform/physics/vector.h"

class btBvhTriangleMeshShape;

namespace physics {

class TriangleMesh {
public:
    ~TriangleMesh();
    TriangleMesh(const TriangleMesh&) = delete;
    TriangleMesh& operator=(const TriangleMesh&) = delete;

    uint32_t GetVertexCount() const { return static_cast<uint32_t>(m_points.size() / 3); }
    uint32_t GetTriangleCount() const { return static_cast<uint32_t>(m_indices.size() / 3); }
    // A zero vector for a vertex not below the count.
    Vec3 GetVertex(uint32_t vertex) const;
    // The three corners' vertex numbers of a triangle; null for a triangle not below the count.
    const int32_t* GetTriangle(uint32_t triangle) const;

    // For the layer's shapes.
    btBvhTriangleMeshShape* GetBulletShape() const;

private:
    friend std::shared_ptr<TriangleMesh> CreateTriangleMesh(const Stream& stream);
    struct Bullet;

    TriangleMesh(std::vector<float> points, std::vector<int32_t> indices);

    std::vector<float> m_points;
    std::vector<int32_t> m_indices;
    std::unique_ptr<Bullet> m_bullet;
};

// Null when the stream does not hold a cooked mesh (wrong tag, counts beyond the bytes left,
// an index out of range). Counts are checked against the bytes left before anything is
// allocated or read past the counts.
std::shared_ptr<TriangleMesh> CreateTriangleMesh(const Stream& stream);

}  // namespace physics
