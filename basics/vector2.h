#pragma once
// Screen points, 2D directions and scales.
#include "platform/gfx/math/math_vector.h"

class CVector2 : public gfx::Vec2 {
public:
    CVector2() = default;  // components unset
    CVector2(float x, float y) : gfx::Vec2{x, y} {}
    CVector2(const gfx::Vec2& v) : gfx::Vec2(v) {}

    float Length() const { return gfx::Vec2Length(*this); }
};
