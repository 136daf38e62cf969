/*
 * Computes the bytes per vertex of a format and the vertices a run of primitives uses; 0 marks an
 * unsupported format or an empty run.
 */
#include "platform/gfx/vertex_buffer.h"

namespace gfx {

uint32_t FvfVertexSize(uint32_t fvf) {
    constexpr uint32_t known = kFvfXyz | kFvfXyzRhw | kFvfDiffuse;
    if ((fvf & ~known) != 0) return 0;
    // Exactly one position kind must be set; both or neither ends in 0.
    const uint32_t position = fvf & (kFvfXyz | kFvfXyzRhw);
    if (position == kFvfXyz) return 12 + ((fvf & kFvfDiffuse) ? 4 : 0);
    if (position == kFvfXyzRhw) return 16 + ((fvf & kFvfDiffuse) ? 4 : 0);
    return 0;
}

uint32_t PrimitiveVertexCount(PrimitiveType type, uint32_t count) {
    // Without this, an empty strip would count 1 or 2 vertices.
    if (count == 0) return 0;
    switch (type) {
        case PrimitiveType::PointList: return count;
        case PrimitiveType::LineList: return count * 2;
        case PrimitiveType::LineStrip: return count + 1;
        case PrimitiveType::TriangleList: return count * 3;
        case PrimitiveType::TriangleStrip:
        case PrimitiveType::TriangleFan: return count + 2;
    }
    return 0;
}

}  // namespace gfx
