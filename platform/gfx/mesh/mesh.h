#pragma once
// A mesh in CPU memory: a vertex buffer laid out by a vertex declaration, a triangle list of
// 16- or 32-bit indices and one attribute id (the material's subset) per face. Shared by
// reference count; made by CreateMesh or by cloning.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gfx/device/vertex_declaration.h"
#include "platform/gfx/math/math_vector.h"
#include "platform/gfx/resources/ref_counted.h"
#include "platform/os/result_code.h"

namespace gfx {

class Device;

// Mesh options. The pool bits are kept for the caller; the data lives in CPU memory anyway.
constexpr uint32_t kMesh32Bit = 0x001;
constexpr uint32_t kMeshSystemMem = 0x110;
constexpr uint32_t kMeshManaged = 0x220;

// Optimisation flags. Attribute sorting implies compaction; vertex-cache ordering implies both.
constexpr uint32_t kOptimizeCompact = 0x01000000;
constexpr uint32_t kOptimizeAttrSort = 0x02000000;
constexpr uint32_t kOptimizeVertexCache = 0x04000000;

// An edge without a face on its other side.
constexpr uint32_t kNoNeighbour = 0xFFFFFFFF;

// The faces of one attribute id after sorting, and the range of vertices they use.
struct AttributeRange {
    uint32_t attribId = 0;
    uint32_t faceStart = 0;
    uint32_t faceCount = 0;
    uint32_t vertexStart = 0;
    uint32_t vertexCount = 0;
};

class Mesh final : public WithRefCount<RefCounted> {
public:
    Device* GetDevice() const { return m_device; }
    uint32_t GetOptions() const { return m_options; }
    bool Uses32BitIndices() const { return (m_options & kMesh32Bit) != 0; }
    uint32_t GetNumFaces() const { return m_faces; }
    uint32_t GetNumVertices() const { return m_vertexCount; }
    uint32_t GetNumBytesPerVertex() const { return m_stride; }
    const VertexDeclaration& GetDeclaration() const { return m_declaration; }

    // Each buffer takes one lock at a time: a second lock, or an unlock without a lock,
    // gives D3DERR_INVALIDCALL. The index buffer holds three indices per face, 2 or 4
    // bytes each; the attribute buffer one id per face.
    os::Result LockVertexBuffer(std::span<uint8_t>* bytes);
    os::Result UnlockVertexBuffer();
    os::Result LockIndexBuffer(std::span<uint8_t>* bytes);
    os::Result UnlockIndexBuffer();
    os::Result LockAttributeBuffer(std::span<uint32_t>* attributes);
    os::Result UnlockAttributeBuffer();

    // Reading without a lock.
    std::span<const uint8_t> VertexBytes() const { return m_vertices; }
    uint32_t GetIndex(size_t position) const;
    std::span<const uint32_t> AttributeIds() const { return m_attributes; }
    // The element of usage index 0 of that usage when it is a FLOAT3, else null.
    const VertexElement* FindFloat3(DeclUsage usage) const;
    // The three floats of a FLOAT3 element of a vertex below the vertex count.
    Vec3 ReadFloat3(const VertexElement& element, uint32_t vertex) const;

    // Made by an attribute-sorting optimisation; empty before.
    std::span<const AttributeRange> GetAttributeTable() const { return m_attributeTable; }

    // Three entries per face, one per edge (corners 0-1, 1-2, 2-0): the face that has the
    // same edge the other way round, or kNoNeighbour. Corners whose positions differ by at
    // most epsilon in every coordinate count as one point. D3DXERR_INVALIDMESH when an
    // index is out of range, D3DERR_INVALIDCALL without a FLOAT3 position.
    os::Result GenerateAdjacency(float epsilon, std::vector<uint32_t>* adjacency) const;

    // Attribute sorting orders the faces by attribute id (stable) and builds the attribute
    // table; vertex-cache ordering also renumbers the vertices in the order the faces first
    // use them; compaction drops vertices no face uses. adjacencyIn (empty, or three
    // entries per face) is carried over into adjacencyOut for the new face order.
    os::Result OptimizeInplace(uint32_t flags, std::span<const uint32_t> adjacencyIn,
                               std::vector<uint32_t>* adjacencyOut);

    // A mesh of the same faces with another declaration and options: each element takes the
    // source element of the same usage and index (floats converted by component, missing
    // components 0 and w 1); elements the source lacks, or of types that do not convert,
    // are zero. More than 65535 vertices refuse 16-bit indices.
    os::Result CloneMesh(uint32_t options, std::span<const VertexElement> declaration, Device* device,
                         Mesh** clone) const;

private:
    friend os::Result CreateMesh(uint32_t, uint32_t, uint32_t, std::span<const VertexElement>, Device*, Mesh**);

    Mesh(Device* device, uint32_t faces, uint32_t vertices, uint32_t options,
         std::span<const VertexElement> declaration);
    ~Mesh() override = default;

    bool IsAnyBufferLocked() const { return m_vertexLocked || m_indexLocked || m_attributeLocked; }
    bool AreIndicesInRange() const;
    void SetIndex(size_t position, uint32_t value);
    void Reorder(const std::vector<uint32_t>& faceOrder, const std::vector<uint32_t>& vertexOrder);
    void BuildAttributeTable();

    Device* m_device;
    uint32_t m_faces;
    uint32_t m_vertexCount;
    uint32_t m_options;
    VertexDeclaration m_declaration;
    uint32_t m_stride;
    std::vector<uint8_t> m_vertices;
    std::vector<uint8_t> m_indices;
    std::vector<uint32_t> m_attributes;
    std::vector<AttributeRange> m_attributeTable;
    bool m_vertexLocked = false;
    bool m_indexLocked = false;
    bool m_attributeLocked = false;
};

// A mesh of zeroed buffers. D3DERR_INVALIDCALL for no faces or no vertices, a declaration
// that IsValidDeclaration refuses, or more than 65535 vertices with 16-bit indices;
// E_OUTOFMEMORY when the buffers cannot be had. The device is kept, not used.
os::Result CreateMesh(uint32_t faces, uint32_t vertices, uint32_t options, std::span<const VertexElement> declaration,
                      Device* device, Mesh** mesh);

}  // namespace gfx
