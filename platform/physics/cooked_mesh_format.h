#pragma once
// The layout of a cooked triangle mesh: a tag, the vertex and triangle counts, then three
// floats per vertex and three 32-bit indices per triangle, all little-endian.
#include <cstdint>

namespace physics {

constexpr uint32_t kCookedMeshTag = 0x4D43545A;  // "ZTCM"
// Bounds what a damaged stream can make a reader allocate.
constexpr uint32_t kCookedMeshMaxCount = 1u << 24;

}  // namespace physics
