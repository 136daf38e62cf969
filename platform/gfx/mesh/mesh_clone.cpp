// Copying a mesh into another vertex declaration or index width.
#include <cstring>

#include "platform/gfx/mesh/mesh.h"

namespace gfx {

namespace {

// A count of 0 marks a type that is not made of plain floats, which ConvertElement takes as no
// conversion.
uint32_t FloatCount(DeclType type) {
    switch (type) {
        case DeclType::Float1:
            return 1;
        case DeclType::Float2:
            return 2;
        case DeclType::Float3:
            return 3;
        case DeclType::Float4:
            return 4;
        default:
            return 0;
    }
}

// The target starts zeroed; elements that do not convert stay so.
void ConvertElement(const uint8_t* source, DeclType from, uint8_t* target, DeclType to) {
    // Equal types are copied byte for byte, the one way across for a type that FloatCount gives 0
    // for.
    if (from == to) {
        std::memcpy(target, source, DeclTypeSize(to));
        return;
    }
    const uint32_t have = FloatCount(from);
    const uint32_t want = FloatCount(to);
    if (have == 0 || want == 0) return;
    // Components the source lacks come from these defaults: Float2 (0.5, 0.25) becomes Float4
    // (0.5, 0.25, 0, 1), while Float4 to Float2 keeps the first two.
    float components[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    std::memcpy(components, source, have * sizeof(float));
    std::memcpy(target, components, want * sizeof(float));
}

}  // namespace

os::Result Mesh::CloneMesh(uint32_t options, std::span<const VertexElement> declaration, Device* device,
                           Mesh** clone) const {
    if (clone == nullptr) return os::D3DERR_INVALIDCALL;
    *clone = nullptr;
    if (IsAnyBufferLocked()) return os::D3DERR_INVALIDCALL;
    if (!AreIndicesInRange()) return os::D3DXERR_INVALIDMESH;
    Mesh* made = nullptr;
    const os::Result result = CreateMesh(m_faces, m_vertexCount, options, declaration, device, &made);
    if (os::Failed(result)) return result;
    for (const VertexElement& target : made->m_declaration) {
        // Elements are matched by usage and usage index, not by place or offset, so the two
        // declarations may order them differently.
        const VertexElement* source = FindElement(m_declaration, target.usage, target.usageIndex);
        if (source == nullptr) continue;
        for (uint32_t v = 0; v < m_vertexCount; ++v) {
            ConvertElement(m_vertices.data() + static_cast<size_t>(v) * m_stride + source->offset, source->type,
                           made->m_vertices.data() + static_cast<size_t>(v) * made->m_stride + target.offset,
                           target.type);
        }
    }
    // Indices go across one at a time because options may give the clone another index width.
    for (size_t i = 0; i < static_cast<size_t>(m_faces) * 3; ++i) made->SetIndex(i, GetIndex(i));
    // Faces and vertices keep their numbers, so the attribute table's ranges hold for the clone
    // unchanged.
    made->m_attributes = m_attributes;
    made->m_attributeTable = m_attributeTable;
    *clone = made;
    return os::S_OK;
}

}  // namespace gfx
