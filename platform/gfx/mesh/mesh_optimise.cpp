// Reordering a mesh's faces and vertices in place.
#include <algorithm>
#include <cstring>
#include <numeric>

#include "platform/gfx/mesh/mesh.h"

namespace gfx {

namespace {

constexpr uint32_t kUnused = 0xFFFFFFFF;

}  // namespace

// Works out a new face order and a new vertex order, both as lists of old numbers by new position,
// lets Reorder apply them, then renews the attribute table and translates the adjacency. The
// argument checks come before the first change, so a refused call leaves the mesh as it was.
os::Result Mesh::OptimizeInplace(uint32_t flags, std::span<const uint32_t> adjacencyIn,
                                 std::vector<uint32_t>* adjacencyOut) {
    constexpr uint32_t kKnown = kOptimizeCompact | kOptimizeAttrSort | kOptimizeVertexCache;
    const size_t edges = static_cast<size_t>(m_faces) * 3;
    if ((flags & ~kKnown) != 0 || IsAnyBufferLocked()) return os::D3DERR_INVALIDCALL;
    if (!adjacencyIn.empty() && adjacencyIn.size() != edges) return os::D3DERR_INVALIDCALL;
    if (adjacencyOut != nullptr && adjacencyIn.empty()) return os::D3DERR_INVALIDCALL;
    if (!AreIndicesInRange()) return os::D3DXERR_INVALIDMESH;
    // Each flag brings in the weaker ones: vertex cache order implies the attribute sort, and the
    // sort implies compacting.
    const bool cacheOrder = (flags & kOptimizeVertexCache) != 0;
    const bool sort = cacheOrder || (flags & kOptimizeAttrSort) != 0;
    const bool compact = sort || (flags & kOptimizeCompact) != 0;

    std::vector<uint32_t> faceOrder(m_faces);
    std::iota(faceOrder.begin(), faceOrder.end(), 0u);
    if (sort) {
        std::stable_sort(faceOrder.begin(), faceOrder.end(),
                         [&](uint32_t a, uint32_t b) { return m_attributes[a] < m_attributes[b]; });
    }

    std::vector<uint32_t> vertexOrder;
    std::vector<bool> placed(m_vertexCount, false);
    auto place = [&](uint32_t vertex) {
        if (placed[vertex]) return;
        placed[vertex] = true;
        vertexOrder.push_back(vertex);
    };
    // Vertices are numbered by first use in the new face order: a first face with indices 5, 2, 7
    // makes them 0, 1, 2. Compacting alone keeps the old relative order, so 2, 5, 7 become 0, 1,
    // 2. Either way unused vertices drop out.
    if (cacheOrder) {
        for (uint32_t face : faceOrder) {
            for (uint32_t corner = 0; corner < 3; ++corner) place(GetIndex(face * 3 + corner));
        }
    } else if (compact) {
        std::vector<bool> used(m_vertexCount, false);
        for (size_t i = 0; i < edges; ++i) used[GetIndex(i)] = true;
        for (uint32_t v = 0; v < m_vertexCount; ++v) {
            if (used[v]) place(v);
        }
    }
    if (!compact) {
        for (uint32_t v = 0; v < m_vertexCount; ++v) place(v);
    }

    Reorder(faceOrder, vertexOrder);
    if (sort || !m_attributeTable.empty()) BuildAttributeTable();

    if (adjacencyOut != nullptr) {
        std::vector<uint32_t> newFace(m_faces);
        // faceOrder maps new to old, while neighbours need old to new: faceOrder {2, 0, 1} gives
        // newFace {1, 2, 0}.
        for (uint32_t f = 0; f < m_faces; ++f) newFace[faceOrder[f]] = f;
        adjacencyOut->assign(edges, kNoNeighbour);
        for (uint32_t f = 0; f < m_faces; ++f) {
            for (uint32_t edge = 0; edge < 3; ++edge) {
                const uint32_t neighbour = adjacencyIn[faceOrder[f] * 3 + edge];
                // Anything that is not a face number is left as kNoNeighbour. Edges keep their
                // places because Reorder does not turn the corners of a face.
                if (neighbour < m_faces) (*adjacencyOut)[f * 3 + edge] = newFace[neighbour];
            }
        }
    }
    return os::S_OK;
}

// vertexOrder must hold each vertex that a face uses, once; a missing one would turn its indices
// into kUnused.
void Mesh::Reorder(const std::vector<uint32_t>& faceOrder, const std::vector<uint32_t>& vertexOrder) {
    std::vector<uint32_t> newVertex(m_vertexCount, kUnused);
    std::vector<uint8_t> vertices(vertexOrder.size() * m_stride);
    for (uint32_t v = 0; v < vertexOrder.size(); ++v) {
        newVertex[vertexOrder[v]] = v;
        std::memcpy(vertices.data() + static_cast<size_t>(v) * m_stride,
                    m_vertices.data() + static_cast<size_t>(vertexOrder[v]) * m_stride, m_stride);
    }
    std::vector<uint32_t> indices(static_cast<size_t>(m_faces) * 3);
    std::vector<uint32_t> attributes(m_faces);
    for (uint32_t f = 0; f < m_faces; ++f) {
        for (uint32_t corner = 0; corner < 3; ++corner)
            indices[f * 3 + corner] = newVertex[GetIndex(faceOrder[f] * 3 + corner)];
        attributes[f] = m_attributes[faceOrder[f]];
    }
    m_vertices = std::move(vertices);
    m_vertexCount = static_cast<uint32_t>(vertexOrder.size());
    m_attributes = std::move(attributes);
    // SetIndex overwrites the buffer that GetIndex reads above, so the new indices are gathered in
    // full before one is stored.
    for (size_t i = 0; i < indices.size(); ++i) SetIndex(i, indices[i]);
}

// Makes one range per run of equal ids, so an id is sure of a single range only if the faces are
// sorted: ids {0, 0, 2} give faces 0 to 1 and face 2.
void Mesh::BuildAttributeTable() {
    m_attributeTable.clear();
    for (uint32_t f = 0; f < m_faces; ++f) {
        if (m_attributeTable.empty() || m_attributeTable.back().attribId != m_attributes[f]) {
            m_attributeTable.push_back({m_attributes[f], f, 0, 0, 0});
        }
        ++m_attributeTable.back().faceCount;
    }
    for (AttributeRange& range : m_attributeTable) {
        uint32_t low = kUnused;
        uint32_t high = 0;
        for (size_t i = static_cast<size_t>(range.faceStart) * 3;
             i < static_cast<size_t>(range.faceStart + range.faceCount) * 3; ++i) {
            low = std::min(low, GetIndex(i));
            high = std::max(high, GetIndex(i));
        }
        range.vertexStart = low;
        // The span runs from the lowest to the highest index, gaps included: a lowest of 4 and a
        // highest of 9 give start 4 and count 6.
        range.vertexCount = high - low + 1;
    }
}

}  // namespace gfx
