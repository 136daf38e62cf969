#pragma once
// A surface material of a scene, given to shapes by its index. When two shapes touch, their
// values are averaged. Bullet has one friction coefficient, so a contact slides with the
// dynamic friction and the static one is only kept.
#include <cstdint>

namespace physics {

using MaterialIndex = uint16_t;

// Every scene starts with material 0: no restitution, no friction.
constexpr MaterialIndex kDefaultMaterial = 0;

struct Material {
    float restitution = 0.0f;
    float staticFriction = 0.0f;
    float dynamicFriction = 0.0f;
};

}  // namespace physics
