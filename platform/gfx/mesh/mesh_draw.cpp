/*
 * Draws the faces of one attribute id by expanding them into a flat vertex array, three whole
 * vertices per face, and passing that to the device in a single draw call. The mesh is only read,
 * and the device is not touched until each matching index has been checked.
 */
#include "platform/gfx/mesh/mesh_draw.h"

#include <vector>

namespace gfx {

os::Result DrawSubset(Device* device, const Mesh& mesh, uint32_t attribId) {
    if (device == nullptr) return os::D3DERR_INVALIDCALL;
    const std::span<const uint32_t> attributes = mesh.AttributeIds();
    const std::span<const uint8_t> vertices = mesh.VertexBytes();
    const uint32_t stride = mesh.GetNumBytesPerVertex();
    std::vector<uint8_t> corners;
    uint32_t faces = 0;
    for (uint32_t face = 0; face < mesh.GetNumFaces() && face < attributes.size(); ++face) {
        if (attributes[face] != attribId) continue;
        for (uint32_t corner = 0; corner < 3; ++corner) {
            const uint32_t index = mesh.GetIndex(static_cast<size_t>(face) * 3 + corner);
            if (index >= mesh.GetNumVertices()) return os::D3DERR_INVALIDCALL;
            const auto first = vertices.begin() + static_cast<std::ptrdiff_t>(index) * stride;
            corners.insert(corners.end(), first, first + stride);
        }
        ++faces;
    }
    // Returns before the declaration is set, so a subset without faces leaves the device's vertex
    // layout as it was.
    if (faces == 0) return os::S_OK;
    const os::Result set = device->SetVertexDeclaration(mesh.GetDeclaration());
    if (os::Failed(set)) return set;
    return device->DrawPrimitiveUP(PrimitiveType::TriangleList, faces, corners.data(), stride);
}

}  // namespace gfx
