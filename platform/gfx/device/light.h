#pragma once
// The fixed-function light block a device keeps per light index.
#include <cstdint>

#include "platform/gfx/math/math_vector.h"

namespace gfx {

enum class LightType : uint32_t {
    Point = 1,
    Spot = 2,
    Directional = 3,
};

// Red, green, blue and alpha, 0 to 1.
struct ColourValue {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

struct Light {
    LightType type = LightType::Point;
    ColourValue diffuse;
    ColourValue specular;
    ColourValue ambient;
    Vec3 position{};
    Vec3 direction{};
    float range = 0.0f;
    float falloff = 0.0f;
    float attenuation0 = 0.0f;
    float attenuation1 = 0.0f;
    float attenuation2 = 0.0f;
    // Inner and outer cone angles of a spot light, in radians.
    float theta = 0.0f;
    float phi = 0.0f;
};

}  // namespace gfx
