#pragma once
// An adapter's current display mode.
#include <cstdint>

#include "platform/gfx/resources/format.h"

namespace gfx {

struct DisplayMode {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t refreshRate = 0;
    Format format = Format::Unknown;
};

}  // namespace gfx
