#pragma once
// A rigid pose as the runtime gives it: a rotation (column vectors turned by rows[i], so a
// point p goes to rows * p) and a translation. Orientations alone travel as unit quaternions.
#include "platform/physics/vector.h"

namespace physics {

struct Mat34 {
    float rows[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    Vec3 translation{0.0f, 0.0f, 0.0f};
};

struct Quat {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
};

}  // namespace physics
