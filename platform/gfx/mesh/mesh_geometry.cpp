/*
 * Derives vertex normals and an axis-aligned box from the Float3 elements of a mesh. The normals
 * are summed in a separate array and go into the vertex buffer under a lock at the end, so a
 * failure up to that point leaves the mesh unchanged. The box only reads the mesh and hands back
 * both corners together.
 */
#include "platform/gfx/mesh/mesh_geometry.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace gfx {

os::Result ComputeNormals(Mesh& mesh) {
    const VertexElement* position = mesh.FindFloat3(DeclUsage::Position);
    const VertexElement* normal = mesh.FindFloat3(DeclUsage::Normal);
    if (position == nullptr || normal == nullptr) return os::D3DERR_INVALIDCALL;
    const uint32_t vertexCount = mesh.GetNumVertices();
    const size_t cornerCount = static_cast<size_t>(mesh.GetNumFaces()) * 3;
    // The sums are indexed by these values without further checks, so the whole index buffer is
    // checked first.
    for (size_t i = 0; i < cornerCount; ++i) {
        if (mesh.GetIndex(i) >= vertexCount) return os::D3DXERR_INVALIDMESH;
    }
    std::vector<Vec3> sums(vertexCount, Vec3{});
    for (size_t corner = 0; corner < cornerCount; corner += 3) {
        const uint32_t a = mesh.GetIndex(corner);
        const uint32_t b = mesh.GetIndex(corner + 1);
        const uint32_t c = mesh.GetIndex(corner + 2);
        const Vec3 pa = mesh.ReadFloat3(*position, a);
        // The cross product's length is twice the area, which weights the sum.
        const Vec3 face = Vec3Cross(mesh.ReadFloat3(*position, b) - pa, mesh.ReadFloat3(*position, c) - pa);
        // Edges (1, 0, 0) and (0, 1, 0) give (0, 0, 1): length 1 for an area of 0.5. A face that
        // repeats a corner gives zero and adds nothing.
        for (uint32_t v : {a, b, c}) sums[v] = sums[v] + face;
    }
    std::span<uint8_t> bytes;
    const os::Result locked = mesh.LockVertexBuffer(&bytes);
    if (os::Failed(locked)) return locked;
    for (uint32_t v = 0; v < vertexCount; ++v) {
        const Vec3 unit = Vec3Normalize(sums[v]);
        std::memcpy(bytes.data() + static_cast<size_t>(v) * mesh.GetNumBytesPerVertex() + normal->offset, &unit,
                    sizeof unit);
    }
    return mesh.UnlockVertexBuffer();
}

os::Result ComputeBoundingBox(const Mesh& mesh, Vec3* minimum, Vec3* maximum) {
    const VertexElement* position = mesh.FindFloat3(DeclUsage::Position);
    if (position == nullptr || minimum == nullptr || maximum == nullptr) return os::D3DERR_INVALIDCALL;
    // Starting from a vertex rather than from zero keeps the origin out of the box: x values 3 and
    // 5 give 3 to 5, not 0 to 5.
    Vec3 low = mesh.ReadFloat3(*position, 0);
    Vec3 high = low;
    for (uint32_t v = 1; v < mesh.GetNumVertices(); ++v) {
        const Vec3 p = mesh.ReadFloat3(*position, v);
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    *minimum = low;
    *maximum = high;
    return os::S_OK;
}

}  // namespace gfx
