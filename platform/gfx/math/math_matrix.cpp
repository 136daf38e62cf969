/*
 * Builds, combines and inverts the 4x4 float matrices that place, turn, view and project geometry.
 * The builders start from the identity or from zeros, fill in the entries that differ and return
 * the result by value, so no state is shared. Points are row vectors, so a chain is multiplied in
 * the order its steps apply: world, then view, then projection. Angles are in radians, as std::sin
 * and std::cos take them.
 */
#include "platform/gfx/math/math_matrix.h"

#include <cmath>

namespace gfx {

Matrix MatrixMultiply(const Matrix& a, const Matrix& b) {
    Matrix out{};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            // Starting from +0 turns a sum of negative zeros into +0; MatrixRotationYawPitchRoll
            // repeats this with its leading 0.0f terms to match the bits.
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.m[row][k] * b.m[k][col];
            out.m[row][col] = sum;
        }
    }
    return out;
}

// Cofactors built from the 2x2 determinants of the top two and bottom two rows.
std::optional<Matrix> MatrixInverse(const Matrix& matrix) {
    const auto& m = matrix.m;
    const float s0 = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    const float s1 = m[0][0] * m[1][2] - m[1][0] * m[0][2];
    const float s2 = m[0][0] * m[1][3] - m[1][0] * m[0][3];
    const float s3 = m[0][1] * m[1][2] - m[1][1] * m[0][2];
    const float s4 = m[0][1] * m[1][3] - m[1][1] * m[0][3];
    const float s5 = m[0][2] * m[1][3] - m[1][2] * m[0][3];
    const float c5 = m[2][2] * m[3][3] - m[3][2] * m[2][3];
    const float c4 = m[2][1] * m[3][3] - m[3][1] * m[2][3];
    const float c3 = m[2][1] * m[3][2] - m[3][1] * m[2][2];
    const float c2 = m[2][0] * m[3][3] - m[3][0] * m[2][3];
    const float c1 = m[2][0] * m[3][2] - m[3][0] * m[2][2];
    const float c0 = m[2][0] * m[3][1] - m[3][0] * m[2][1];
    // Laplace expansion: each s from rows 0 and 1 is paired with the c of the two other columns in
    // rows 2 and 3. For MatrixScaling(2, 4, 5), s0 = 8 and c5 = 5 while the other products vanish,
    // so det = 40 and r[0][0] = 4 * 5 / 40 = 0.5.
    const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // Only an exact zero counts as singular; a tiny determinant still goes on to the division.
    if (det == 0.0f) return std::nullopt;
    const float k = 1.0f / det;
    Matrix out;
    auto& r = out.m;
    r[0][0] = (m[1][1] * c5 - m[1][2] * c4 + m[1][3] * c3) * k;
    r[0][1] = (-m[0][1] * c5 + m[0][2] * c4 - m[0][3] * c3) * k;
    r[0][2] = (m[3][1] * s5 - m[3][2] * s4 + m[3][3] * s3) * k;
    r[0][3] = (-m[2][1] * s5 + m[2][2] * s4 - m[2][3] * s3) * k;
    r[1][0] = (-m[1][0] * c5 + m[1][2] * c2 - m[1][3] * c1) * k;
    r[1][1] = (m[0][0] * c5 - m[0][2] * c2 + m[0][3] * c1) * k;
    r[1][2] = (-m[3][0] * s5 + m[3][2] * s2 - m[3][3] * s1) * k;
    r[1][3] = (m[2][0] * s5 - m[2][2] * s2 + m[2][3] * s1) * k;
    r[2][0] = (m[1][0] * c4 - m[1][1] * c2 + m[1][3] * c0) * k;
    r[2][1] = (-m[0][0] * c4 + m[0][1] * c2 - m[0][3] * c0) * k;
    r[2][2] = (m[3][0] * s4 - m[3][1] * s2 + m[3][3] * s0) * k;
    r[2][3] = (-m[2][0] * s4 + m[2][1] * s2 - m[2][3] * s0) * k;
    r[3][0] = (-m[1][0] * c3 + m[1][1] * c1 - m[1][2] * c0) * k;
    r[3][1] = (m[0][0] * c3 - m[0][1] * c1 + m[0][2] * c0) * k;
    r[3][2] = (-m[3][0] * s3 + m[3][1] * s1 - m[3][2] * s0) * k;
    r[3][3] = (m[2][0] * s3 - m[2][1] * s1 + m[2][2] * s0) * k;
    return out;
}

Matrix MatrixTranspose(const Matrix& m) {
    Matrix out;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) out.m[row][col] = m.m[col][row];
    }
    return out;
}

Matrix MatrixTranslation(float x, float y, float z) {
    Matrix out = MatrixIdentity();
    out.m[3][0] = x;
    out.m[3][1] = y;
    out.m[3][2] = z;
    return out;
}

Matrix MatrixScaling(float x, float y, float z) {
    Matrix out{};
    out.m[0][0] = x;
    out.m[1][1] = y;
    out.m[2][2] = z;
    // Keeps w at 1, so that a translation multiplied in later still takes effect.
    out.m[3][3] = 1.0f;
    return out;
}

// Row 1 is where the y axis lands, (0, cos, sin), so a positive angle turns y towards z.
Matrix MatrixRotationX(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Matrix out = MatrixIdentity();
    out.m[1][1] = c;
    out.m[1][2] = s;
    out.m[2][1] = -s;
    out.m[2][2] = c;
    return out;
}

// The signs of the sines are the reverse of the x and z rotations' layout: a positive angle turns
// z towards x.
Matrix MatrixRotationY(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Matrix out = MatrixIdentity();
    out.m[0][0] = c;
    out.m[0][2] = -s;
    out.m[2][0] = s;
    out.m[2][2] = c;
    return out;
}

// A positive angle turns x towards y: a quarter turn takes (1, 0, 0) to (0, 1, 0).
Matrix MatrixRotationZ(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Matrix out = MatrixIdentity();
    out.m[0][0] = c;
    out.m[0][1] = s;
    out.m[1][0] = -s;
    out.m[1][1] = c;
    return out;
}

// Rodrigues' rotation formula written out for row vectors; the axis (0, 0, 1) gives the entries of
// MatrixRotationZ. The axis must not be zero, since n would then be zero too and leave only
// cos(angle) on the upper diagonal.
Matrix MatrixRotationAxis(const Vec3& axis, float angle) {
    const Vec3 n = Vec3Normalize(axis);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float t = 1.0f - c;
    Matrix out = MatrixIdentity();
    out.m[0][0] = t * n.x * n.x + c;
    out.m[0][1] = t * n.x * n.y + s * n.z;
    out.m[0][2] = t * n.x * n.z - s * n.y;
    out.m[1][0] = t * n.x * n.y - s * n.z;
    out.m[1][1] = t * n.y * n.y + c;
    out.m[1][2] = t * n.y * n.z + s * n.x;
    out.m[2][0] = t * n.x * n.z + s * n.y;
    out.m[2][1] = t * n.y * n.z - s * n.x;
    out.m[2][2] = t * n.z * n.z + c;
    return out;
}

// Roll about z, then pitch about x, then yaw about y. Multiplied out with the same sums in the
// same order as the three matrices' product, less the terms that are signed zeros for finite
// angles (every sum starts from +0, so dropping them changes no bit); it is called for every
// moving object several times a frame.
Matrix MatrixRotationYawPitchRoll(float yaw, float pitch, float roll) {
    // The shortened sums hold only for finite sines and cosines: zero times NaN is NaN, so the
    // dropped terms would matter here.
    if (!std::isfinite(yaw) || !std::isfinite(pitch) || !std::isfinite(roll)) {
        return MatrixMultiply(MatrixMultiply(MatrixRotationZ(roll), MatrixRotationX(pitch)), MatrixRotationY(yaw));
    }
    const float cz = std::cos(roll), sz = std::sin(roll);
    const float cx = std::cos(pitch), sx = std::sin(pitch);
    const float cy = std::cos(yaw), sy = std::sin(yaw);
    // The product of the z and x rotations; adding to 0.0f turns -0 into +0, as the general
    // product does.
    const float rollPitch[3][3] = {{0.0f + cz, 0.0f + sz * cx, 0.0f + sz * sx},
                                   {0.0f + -sz, 0.0f + cz * cx, 0.0f + cz * sx},
                                   {0.0f, 0.0f + -sx, 0.0f + cx}};
    Matrix out = MatrixIdentity();
    for (int row = 0; row < 3; ++row) {
        const float* r = rollPitch[row];
        // Multiplies the row by the y rotation, whose middle column is (0, 1, 0), so column 1
        // passes through.
        out.m[row][0] = 0.0f + r[0] * cy + r[2] * sy;
        out.m[row][1] = 0.0f + r[1];
        out.m[row][2] = 0.0f + r[0] * -sy + r[2] * cy;
    }
    return out;
}

// The camera's axes become the columns, so multiplying a point takes its dot product with each
// axis. The eye must differ from the target and up must not be parallel to the view direction, or
// an axis collapses to zero.
Matrix MatrixLookAtLH(const Vec3& eye, const Vec3& at, const Vec3& up) {
    const Vec3 zAxis = Vec3Normalize(at - eye);
    const Vec3 xAxis = Vec3Normalize(Vec3Cross(up, zAxis));
    // Already unit length, being the cross product of two perpendicular unit vectors.
    const Vec3 yAxis = Vec3Cross(zAxis, xAxis);
    Matrix out = MatrixIdentity();
    const Vec3 axes[3] = {xAxis, yAxis, zAxis};
    for (int col = 0; col < 3; ++col) {
        out.m[0][col] = axes[col].x;
        out.m[1][col] = axes[col].y;
        out.m[2][col] = axes[col].z;
        // Moves the eye to the origin: with the eye at (0, 0, -5) looking at the origin, this row
        // is (0, 0, 5), so the origin lies at depth 5.
        out.m[3][col] = -Vec3Dot(axes[col], eye);
    }
    return out;
}

Matrix MatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar) {
    const float yScale = 1.0f / std::tan(fovY * 0.5f);
    Matrix out{};
    out.m[0][0] = yScale / aspect;
    out.m[1][1] = yScale;
    out.m[2][2] = zFar / (zFar - zNear);
    // Copies view-space z into w, so the later division by w shrinks distant points.
    out.m[2][3] = 1.0f;
    // With zNear 1 and zFar 101 the two depth entries are 1.01 and -1.01: z = 1 gives 0, and z =
    // 101 gives 101 / 101 = 1.
    out.m[3][2] = -zNear * zFar / (zFar - zNear);
    return out;
}

Matrix MatrixOrthoLH(float width, float height, float zNear, float zFar) {
    Matrix out = MatrixIdentity();
    out.m[0][0] = 2.0f / width;
    out.m[1][1] = 2.0f / height;
    out.m[2][2] = 1.0f / (zFar - zNear);
    // With planes at 1 and 5 the scale is 0.25 and this offset -0.25, so depth runs from 0 to 1; w
    // stays 1.
    out.m[3][2] = zNear / (zNear - zFar);
    return out;
}

}  // namespace gfx
