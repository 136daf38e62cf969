#pragma once
// The rectangle of the render target that clip space maps to, and its depth range.
#include <cstdint>

namespace gfx {

struct Viewport {
    uint32_t x, y;
    uint32_t width, height;
    float minZ, maxZ;
    bool operator==(const Viewport&) const = default;
};

}  // namespace gfx
