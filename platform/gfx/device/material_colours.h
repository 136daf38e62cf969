#pragma once
// The fixed-function material.
#include "platform/gfx/device/light.h"

namespace gfx {

struct MaterialColours {
    ColourValue diffuse;
    ColourValue ambient;
    ColourValue specular;
    ColourValue emissive;
    float power = 0.0f;
};

}  // namespace gfx
