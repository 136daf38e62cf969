#pragma once
// The mouse rotation of a page's preview: the rotation it has given and whether a drag is on.
#include "basics/vector3.h"

struct ArcBall {
    // No rotation, no drag.
    void Reset() { *this = {}; }

    CVector3 rotation{0, 0, 0};
    bool dragging = false;
};
