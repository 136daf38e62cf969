/*
 * Computes how many bytes a vertex of a flexible vertex format takes and how many vertices a
 * number of primitives uses, both by arithmetic on the arguments alone.
 */
#include "platform/gfx/resources/vertex_buffer.h"

namespace gfx {

namespace {

// Holds each bit of the three position kinds and 0x008, so a mix such as 0x006 reaches
// PositionSize whole, matches no case and gives 0.
constexpr uint32_t kFvfPositionMask = 0x400E;
constexpr uint32_t kFvfTexCountMask = 0xF00;
constexpr uint32_t kFvfTexCountShift = 8;
// This layer knows up to two sets of texture coordinates.
constexpr uint32_t kMaxTexCoordSets = 2;

uint32_t PositionSize(uint32_t position) {
    switch (position) {
        case kFvfXyz: return 12;
        case kFvfXyzRhw:
        case kFvfXyzw: return 16;
        default: return 0;
    }
}

}  // namespace

uint32_t FvfVertexSize(uint32_t fvf) {
    constexpr uint32_t known = kFvfPositionMask | kFvfNormal | kFvfDiffuse | kFvfTexCountMask;
    if ((fvf & ~known) != 0) return 0;
    const uint32_t position = PositionSize(fvf & kFvfPositionMask);
    const uint32_t texSets = (fvf & kFvfTexCountMask) >> kFvfTexCountShift;
    if (position == 0 || texSets > kMaxTexCoordSets) return 0;
    // Position, normal and texture coordinates with fvf 0x112 take 12 + 12 + 8 = 32 bytes.
    return position + ((fvf & kFvfNormal) ? 12 : 0) + ((fvf & kFvfDiffuse) ? 4 : 0) + texSets * 8;
}

uint32_t PrimitiveVertexCount(PrimitiveType type, uint32_t count) {
    // Without this, strips and fans of no primitives would still ask for one or two vertices.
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
