#pragma once
// Cooking: turns a described triangle mesh into the bytes the runtime makes a triangle mesh
// from (CreateTriangleMesh). The description points into the caller's arrays.
#include <cstdint>

#include "platform/physics/stream.h"

namespace physics {

// Triangle indices are 16-bit rather than 32-bit.
constexpr uint32_t kMeshFlag16BitIndices = 0x2;

struct TriangleMeshDesc {
    uint32_t numVertices = 0;
    uint32_t numTriangles = 0;
    uint32_t pointStrideBytes = 0;
    uint32_t triangleStrideBytes = 0;
    const void* points = nullptr;     // three floats at the start of each stride
    const void* triangles = nullptr;  // three indices at the start of each stride
    uint32_t flags = 0;
    const void* materialIndices = nullptr;  // not supported: must be null
    float heightFieldVerticalExtent = 0.0f;
    float convexEdgeThreshold = 0.001f;
};

// Cooking needs no set-up over Bullet; kept so that callers follow the runtime's order.
bool InitCooking();
void CloseCooking();

// False, and nothing stored, for a description without vertices or triangles, with strides
// smaller than their elements, with material indices, a height field, a point that is not
// finite or an index not below the vertex count.
bool CookTriangleMesh(const TriangleMeshDesc& desc, Stream& stream);

}  // namespace physics
