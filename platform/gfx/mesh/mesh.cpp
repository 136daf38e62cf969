/*
 * Creates a mesh's CPU buffers and gives access to them, either through locks or by direct reads.
 * CreateMesh checks the counts, the declaration and the sizes, so the constructor can size its
 * buffers without checks of its own. Vertices and indices are raw bytes, which the accessors
 * decode with the stride, the element offset and the index width chosen by the options.
 */
#include "platform/gfx/mesh/mesh.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace gfx {

namespace {

// With at most 65535 vertices the highest index is 65534, so 0xFFFF never names a vertex in a
// 16-bit mesh.
constexpr uint32_t kMax16BitVertices = 0xFFFF;
// Keeps every byte count of the buffers inside 32 bits.
constexpr uint64_t kMaxBufferBytes = 0xFFFFFFFFull;

// The flag only records that a lock is held; it neither waits nor synchronises threads.
os::Result LockBuffer(bool& locked) {
    if (locked) return os::D3DERR_INVALIDCALL;
    locked = true;
    return os::S_OK;
}

os::Result UnlockBuffer(bool& locked) {
    if (!locked) return os::D3DERR_INVALIDCALL;
    locked = false;
    return os::S_OK;
}

}  // namespace

// m_vertices is sized from m_stride, which works because m_stride is declared before it in the
// class. The vectors start zeroed.
Mesh::Mesh(Device* device, uint32_t faces, uint32_t vertices, uint32_t options,
           std::span<const VertexElement> declaration)
    : m_device(device),
      m_faces(faces),
      m_vertexCount(vertices),
      m_options(options),
      m_declaration(declaration.begin(), declaration.end()),
      m_stride(DeclarationVertexSize(declaration)),
      m_vertices(static_cast<size_t>(vertices) * m_stride),
      m_indices(static_cast<size_t>(faces) * 3 * ((options & kMesh32Bit) != 0 ? 4 : 2)),
      m_attributes(faces) {}

os::Result Mesh::LockVertexBuffer(std::span<uint8_t>* bytes) {
    if (bytes == nullptr) return os::D3DERR_INVALIDCALL;
    const os::Result result = LockBuffer(m_vertexLocked);
    // The span views the mesh's own storage and is handed out only when the lock was taken.
    if (os::Succeeded(result)) *bytes = m_vertices;
    return result;
}

os::Result Mesh::UnlockVertexBuffer() { return UnlockBuffer(m_vertexLocked); }

os::Result Mesh::LockIndexBuffer(std::span<uint8_t>* bytes) {
    if (bytes == nullptr) return os::D3DERR_INVALIDCALL;
    const os::Result result = LockBuffer(m_indexLocked);
    if (os::Succeeded(result)) *bytes = m_indices;
    return result;
}

os::Result Mesh::UnlockIndexBuffer() { return UnlockBuffer(m_indexLocked); }

os::Result Mesh::LockAttributeBuffer(std::span<uint32_t>* attributes) {
    if (attributes == nullptr) return os::D3DERR_INVALIDCALL;
    const os::Result result = LockBuffer(m_attributeLocked);
    if (os::Succeeded(result)) *attributes = m_attributes;
    return result;
}

os::Result Mesh::UnlockAttributeBuffer() { return UnlockBuffer(m_attributeLocked); }

uint32_t Mesh::GetIndex(size_t position) const {
    if (Uses32BitIndices()) {
        uint32_t value = 0;
        std::memcpy(&value, m_indices.data() + position * 4, 4);
        return value;
    }
    uint16_t value = 0;
    // memcpy reads the index out of byte storage without aliasing trouble; position 5 takes bytes
    // 10 and 11.
    std::memcpy(&value, m_indices.data() + position * 2, 2);
    return value;
}

void Mesh::SetIndex(size_t position, uint32_t value) {
    if (Uses32BitIndices()) {
        std::memcpy(m_indices.data() + position * 4, &value, 4);
        return;
    }
    const auto narrow = static_cast<uint16_t>(value);
    std::memcpy(m_indices.data() + position * 2, &narrow, 2);
}

const VertexElement* Mesh::FindFloat3(DeclUsage usage) const {
    const VertexElement* element = FindElement(m_declaration, usage, 0);
    return element != nullptr && element->type == DeclType::Float3 ? element : nullptr;
}

Vec3 Mesh::ReadFloat3(const VertexElement& element, uint32_t vertex) const {
    Vec3 value{};
    // With a stride of 32 and an offset of 12, vertex 2 is read from byte 76. Neither the vertex
    // nor the element type is checked here.
    std::memcpy(&value, m_vertices.data() + static_cast<size_t>(vertex) * m_stride + element.offset, sizeof value);
    return value;
}

bool Mesh::AreIndicesInRange() const {
    for (size_t i = 0; i < static_cast<size_t>(m_faces) * 3; ++i) {
        if (GetIndex(i) >= m_vertexCount) return false;
    }
    return true;
}

os::Result CreateMesh(uint32_t faces, uint32_t vertices, uint32_t options, std::span<const VertexElement> declaration,
                      Device* device, Mesh** mesh) {
    if (mesh == nullptr) return os::D3DERR_INVALIDCALL;
    *mesh = nullptr;
    if (faces == 0 || vertices == 0 || !IsValidDeclaration(declaration)) return os::D3DERR_INVALIDCALL;
    if ((options & kMesh32Bit) == 0 && vertices > kMax16BitVertices) return os::D3DERR_INVALIDCALL;
    const uint64_t vertexBytes = static_cast<uint64_t>(vertices) * DeclarationVertexSize(declaration);
    // Counts 4 bytes per index even for 16-bit meshes, so the face limit is 357913941 whatever the
    // options. The 64-bit casts keep the products from wrapping before the comparison.
    const uint64_t indexBytes = static_cast<uint64_t>(faces) * 3 * 4;
    if (vertexBytes > kMaxBufferBytes || indexBytes > kMaxBufferBytes) return os::E_OUTOFMEMORY;
    try {
        *mesh = new Mesh(device, faces, vertices, options, declaration);
    } catch (const std::bad_alloc&) {
        return os::E_OUTOFMEMORY;
    }
    return os::S_OK;
}

}  // namespace gfx
