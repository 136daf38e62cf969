#pragma once
// The size, format and kind of a surface, such as the back buffer the device callbacks
// receive or a level of a texture.
#include <cstdint>

#include "platform/gfx/resources/format.h"
#include "platform/gfx/resources/resource_usage.h"

namespace gfx {

struct SurfaceDesc {
    Format format = Format::Unknown;
    uint32_t width = 0;
    uint32_t height = 0;
    ResourceType type = ResourceType::Surface;
    uint32_t usage = 0;
    Pool pool = Pool::Default;
};

}  // namespace gfx
