#pragma once
// 4x4 matrices for row vectors (v * M) in a left-handed frame: translation sits
// in the fourth row, and A * B applies A first.
#include <optional>

#include "platform/gfx/math/math_vector.h"

namespace gfx {

struct Matrix {
    float m[4][4];  // [row][column]
};

// Inline: the sprites of a frame ask for it thousands of times.
constexpr Matrix MatrixIdentity() {
    return Matrix{{{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f},
                   {0.0f, 0.0f, 0.0f, 1.0f}}};
}
Matrix MatrixMultiply(const Matrix& a, const Matrix& b);
// Empty for a singular matrix.
std::optional<Matrix> MatrixInverse(const Matrix& m);
Matrix MatrixTranspose(const Matrix& m);

Matrix MatrixTranslation(float x, float y, float z);
Matrix MatrixScaling(float x, float y, float z);
Matrix MatrixRotationX(float angle);
Matrix MatrixRotationY(float angle);
Matrix MatrixRotationZ(float angle);
// The axis need not be unit length.
Matrix MatrixRotationAxis(const Vec3& axis, float angle);
// Roll about z, then pitch about x, then yaw about y.
Matrix MatrixRotationYawPitchRoll(float yaw, float pitch, float roll);

Matrix MatrixLookAtLH(const Vec3& eye, const Vec3& at, const Vec3& up);
// Depth maps to [0, 1] between the near and far planes.
Matrix MatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar);
Matrix MatrixOrthoLH(float width, float height, float zNear, float zFar);

}  // namespace gfx
