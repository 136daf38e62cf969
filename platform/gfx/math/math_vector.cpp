/*
 * Lengths, products and normalising for the vector types; the normalisers divide by the lengths,
 * and Vec3Length rests on Vec3Dot.
 */
#include "platform/gfx/math/math_vector.h"

#include <cmath>

namespace gfx {

float Vec2Length(const Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

Vec2 Vec2Normalize(const Vec2& v) {
    const float length = Vec2Length(v);
    if (length == 0.0f) return {0.0f, 0.0f};
    return {v.x / length, v.y / length};
}

float Vec3Length(const Vec3& v) { return std::sqrt(Vec3Dot(v, v)); }

float Vec3Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The order of the arguments sets the sign: x cross y is z, y cross x is -z.
Vec3 Vec3Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vec3 Vec3Normalize(const Vec3& v) {
    const float length = Vec3Length(v);
    // Tested before dividing, since 0 / 0 would give NaN.
    if (length == 0.0f) return {0.0f, 0.0f, 0.0f};
    return {v.x / length, v.y / length, v.z / length};
}

}  // namespace gfx
