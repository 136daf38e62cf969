// Face adjacency of a mesh: which face lies across each edge.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

#include "platform/gfx/mesh/mesh.h"

namespace gfx {

namespace {

// Disjoint sets of vertex numbers. Join hangs the larger root under the smaller, so a set's root
// is its lowest vertex number whatever the order of joins.
class PointSets {
public:
    explicit PointSets(size_t count) : m_parent(count) { std::iota(m_parent.begin(), m_parent.end(), 0u); }

    uint32_t Find(uint32_t i) {
        while (m_parent[i] != i) {
            // Points the entry at its grandparent, which shortens the chain for later calls.
            m_parent[i] = m_parent[m_parent[i]];
            i = m_parent[i];
        }
        return i;
    }

    void Join(uint32_t a, uint32_t b) {
        a = Find(a);
        b = Find(b);
        if (a != b) m_parent[std::max(a, b)] = std::min(a, b);
    }

private:
    std::vector<uint32_t> m_parent;
};

bool Near(const Vec3& a, const Vec3& b, float epsilon) {
    return std::fabs(a.x - b.x) <= epsilon && std::fabs(a.y - b.y) <= epsilon && std::fabs(a.z - b.z) <= epsilon;
}

// One point number per vertex: vertices at the same place (within epsilon) share one.
std::vector<uint32_t> PointNumbers(const Mesh& mesh, const VertexElement& position, float epsilon) {
    const uint32_t count = mesh.GetNumVertices();
    std::vector<Vec3> places(count);
    for (uint32_t v = 0; v < count; ++v) places[v] = mesh.ReadFloat3(position, v);
    std::vector<uint32_t> byX(count);
    std::iota(byX.begin(), byX.end(), 0u);
    // Sorting by x lets the inner loop below stop at the first vertex more than epsilon away in x,
    // instead of comparing every pair.
    std::sort(byX.begin(), byX.end(), [&](uint32_t a, uint32_t b) { return places[a].x < places[b].x; });
    PointSets sets(count);
    for (size_t i = 0; i < count; ++i) {
        for (size_t j = i + 1; j < count && places[byX[j]].x - places[byX[i]].x <= epsilon; ++j) {
            // Joining is transitive: with epsilon 0.1, vertices at x = 0, 0.08 and 0.16 become one
            // point although the ends are 0.16 apart.
            if (Near(places[byX[i]], places[byX[j]], epsilon)) sets.Join(byX[i], byX[j]);
        }
    }
    std::vector<uint32_t> points(count);
    for (uint32_t v = 0; v < count; ++v) points[v] = sets.Find(v);
    return points;
}

// Direction matters: 2 to 5 and 5 to 2 give different keys.
uint64_t EdgeKey(uint32_t from, uint32_t to) { return static_cast<uint64_t>(from) << 32 | to; }

}  // namespace

os::Result Mesh::GenerateAdjacency(float epsilon, std::vector<uint32_t>* adjacency) const {
    const VertexElement* position = FindFloat3(DeclUsage::Position);
    if (adjacency == nullptr || position == nullptr || !(epsilon >= 0.0f)) return os::D3DERR_INVALIDCALL;
    // Has to precede the corner lookups, which use the indices unchecked to address points.
    if (!AreIndicesInRange()) return os::D3DXERR_INVALIDMESH;
    const std::vector<uint32_t> points = PointNumbers(*this, *position, epsilon);
    // The remainder wraps the last edge: edge 2 with step 1 is corner 0.
    auto corner = [&](uint32_t face, uint32_t edge, uint32_t step) {
        return points[GetIndex(face * 3 + (edge + step) % 3)];
    };

    std::unordered_map<uint64_t, std::vector<uint32_t>> facesByEdge;
    for (uint32_t face = 0; face < m_faces; ++face) {
        for (uint32_t edge = 0; edge < 3; ++edge)
            facesByEdge[EdgeKey(corner(face, edge, 0), corner(face, edge, 1))].push_back(face);
    }
    adjacency->assign(static_cast<size_t>(m_faces) * 3, kNoNeighbour);
    for (uint32_t face = 0; face < m_faces; ++face) {
        for (uint32_t edge = 0; edge < 3; ++edge) {
            const uint32_t from = corner(face, edge, 0);
            const uint32_t to = corner(face, edge, 1);
            // Both corners fell on one point, so the edge has no length and keeps kNoNeighbour.
            if (from == to) continue;
            // Neighbours wound the same way run along a shared edge in opposite directions. For
            // faces (0,1,2) and (2,1,3), edge 1 of face 0 goes 1 to 2 and edge 0 of face 1 goes 2
            // to 1, so entry 1 becomes 1 and entry 3 becomes 0.
            const auto found = facesByEdge.find(EdgeKey(to, from));
            if (found == facesByEdge.end()) continue;
            // Faces were added in ascending order, so the lowest-numbered other face wins when
            // several share the edge.
            for (uint32_t other : found->second) {
                // A face with two corners on one point can hold an edge in both directions and
                // would otherwise find itself.
                if (other == face) continue;
                (*adjacency)[face * 3 + edge] = other;
                break;
            }
        }
    }
    return os::S_OK;
}

}  // namespace gfx
