#pragma once
// The size and format of a surface, such as the back buffer the device callbacks receive.
#include <cstdint>

#include "platform/gfx/format.h"

namespace gfx {

struct SurfaceDesc {
    Format format = Format::Unknown;
    uint32_t width = 0;
    uint32_t height = 0;
};

}  // namespace gfx
