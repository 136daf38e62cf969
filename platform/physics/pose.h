#pragma once
// A rigid pose as the runtime gives it: a rotation (column vectors turned by rows[i], so a
// point p goes to rows * p) and a translation.
#include "platform/physics/vector.h"

namespace physics {

struct Mat34 {
    float rows[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    Vec3 translation{0.0f, 0.0f, 0.0f};
};

}  // namespace physics
