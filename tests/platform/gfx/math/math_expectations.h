/*
 * Lets the maths tests compare a vector or matrix with plain numbers within an absolute tolerance,
 * 1e-5 unless the caller widens it; the checks are non-fatal, so one call reports each component
 * that is off.
 */
#pragma once
// Component-wise comparisons of the graphics maths types, with the failing component named.
#include <gtest/gtest.h>

#include "platform/gfx/math/math_matrix.h"
#include "platform/gfx/math/math_vector.h"

inline void ExpectVec2Near(const gfx::Vec2& actual, float x, float y, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, x, tolerance) << "x";
    EXPECT_NEAR(actual.y, y, tolerance) << "y";
}

inline void ExpectVec3Near(const gfx::Vec3& actual, float x, float y, float z, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, x, tolerance) << "x";
    EXPECT_NEAR(actual.y, y, tolerance) << "y";
    EXPECT_NEAR(actual.z, z, tolerance) << "z";
}

inline void ExpectMatrixNear(const gfx::Matrix& actual, const float (&expected)[4][4], float tolerance = 1e-5f) {
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            EXPECT_NEAR(actual.m[row][col], expected[row][col], tolerance) << "m[" << row << "][" << col << "]";
        }
    }
}

// Passing expected.m selects the array overload, so both forms share one loop and the same
// messages.
inline void ExpectMatrixNear(const gfx::Matrix& actual, const gfx::Matrix& expected, float tolerance = 1e-5f) {
    ExpectMatrixNear(actual, expected.m, tolerance);
}
