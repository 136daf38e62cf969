#pragma once
// The physics layer's vector, laid out as the runtime's own.
namespace physics {

struct Vec3 {
    float x, y, z;
};

}  // namespace physics
