/*
 * Checks a described triangle mesh, packs its strided arrays tightly and writes the result to a
 * stream. CookTriangleMesh gathers all points and indices into vectors before the first write, so
 * a bad value found late still leaves the stream untouched.
 */
#include "platform/physics/cooking.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/physics/cooked_mesh_format.h"

namespace physics {

namespace {

uint32_t IndexAt(const TriangleMeshDesc& desc, uint32_t triangle, uint32_t corner) {
    // Widened before multiplying, because 2^24 triangles at a stride of 300 bytes pass the 32-bit
    // range.
    const auto* base = static_cast<const uint8_t*>(desc.triangles) + static_cast<size_t>(triangle) * desc.triangleStrideBytes;
    if ((desc.flags & kMeshFlag16BitIndices) != 0) {
        uint16_t index = 0;
        // Copied rather than read through a pointer, since a stride such as 7 bytes leaves indices
        // unaligned.
        std::memcpy(&index, base + corner * sizeof index, sizeof index);
        return index;
    }
    uint32_t index = 0;
    std::memcpy(&index, base + corner * sizeof index, sizeof index);
    return index;
}

bool IsUsable(const TriangleMeshDesc& desc) {
    const uint32_t indexSize = (desc.flags & kMeshFlag16BitIndices) != 0 ? 2 : 4;
    // The count limits also keep the 32-bit products v * 3 and t * 3 below from wrapping. The
    // smallest triangle stride is 6 bytes for 16-bit indices and 12 for 32-bit ones.
    return desc.numVertices > 0 && desc.numTriangles > 0 && desc.numVertices <= kCookedMeshMaxCount &&
           desc.numTriangles <= kCookedMeshMaxCount && desc.points != nullptr && desc.triangles != nullptr &&
           desc.pointStrideBytes >= 3 * sizeof(float) && desc.triangleStrideBytes >= 3 * indexSize &&
           desc.materialIndices == nullptr && desc.heightFieldVerticalExtent == 0.0f;
}

}  // namespace

bool InitCooking() { return true; }

void CloseCooking() {}

bool CookTriangleMesh(const TriangleMeshDesc& desc, Stream& stream) {
    if (!IsUsable(desc)) return false;
    std::vector<float> points(static_cast<size_t>(desc.numVertices) * 3);
    for (uint32_t v = 0; v < desc.numVertices; ++v) {
        const auto* base = static_cast<const uint8_t*>(desc.points) + static_cast<size_t>(v) * desc.pointStrideBytes;
        std::memcpy(&points[v * 3], base, 3 * sizeof(float));
        for (int c = 0; c < 3; ++c) {
            if (!std::isfinite(points[v * 3 + c])) return false;
        }
    }
    std::vector<uint32_t> indices(static_cast<size_t>(desc.numTriangles) * 3);
    for (uint32_t t = 0; t < desc.numTriangles; ++t) {
        for (uint32_t c = 0; c < 3; ++c) {
            indices[t * 3 + c] = IndexAt(desc, t, c);
            // With 8 vertices, index 7 passes and 8 is refused.
            if (indices[t * 3 + c] >= desc.numVertices) return false;
        }
    }
    // The counts go ahead of the data so that a reader knows how much follows.
    stream.StoreDword(kCookedMeshTag).StoreDword(desc.numVertices).StoreDword(desc.numTriangles);
    for (float value : points) stream.StoreFloat(value);
    for (uint32_t index : indices) stream.StoreDword(index);
    return true;
}

}  // namespace physics
