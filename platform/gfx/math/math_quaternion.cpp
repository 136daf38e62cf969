#include "platform/gfx/math/math_quaternion.h"

#include <cmath>

namespace gfx {

namespace {

Quaternion Normalised(const Quaternion& q) {
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (length == 0.0f) return Quaternion{0.0f, 0.0f, 0.0f, 1.0f};
    return Quaternion{q.x / length, q.y / length, q.z / length, q.w / length};
}

Quaternion Conjugate(const Quaternion& q) { return Quaternion{-q.x, -q.y, -q.z, q.w}; }

// Scaling about one centre, then the turn about another, then the translation: the products of
// the translations, the scaling and the turn written out, each sum in the order the general
// product takes its terms, so that the result is the same to the bit. In line, so that the
// products with an identity turn's ones fold away.
[[gnu::always_inline]] inline Matrix ScaledTurnBy(const Matrix& turn, const Vec3& scalingCentre, const Vec3& scaling,
                                                  const Vec3& rotationCentre, const Vec3* translation) {
    const float s[3] = {scaling.x, scaling.y, scaling.z};
    const float a[3] = {scalingCentre.x, scalingCentre.y, scalingCentre.z};
    const float b[3] = {rotationCentre.x, rotationCentre.y, rotationCentre.z};
    const float t[3] = {translation ? translation->x : 0.0f, translation ? translation->y : 0.0f,
                        translation ? translation->z : 0.0f};
    float d[3];
    for (int i = 0; i < 3; ++i) d[i] = ((-a[i] * s[i]) + a[i]) + (-b[i]);
    Matrix out = MatrixIdentity();
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) out.m[row][col] = s[row] * turn.m[row][col];
    }
    for (int col = 0; col < 3; ++col) {
        out.m[3][col] = ((d[0] * turn.m[0][col] + d[1] * turn.m[1][col]) + d[2] * turn.m[2][col]) + b[col];
        if (translation) out.m[3][col] += t[col];
    }
    return out;
}

constexpr Matrix kNoTurn = MatrixIdentity();

Matrix ScaledTurnAbout(const Vec3& scalingCentre, const Vec3& scaling, const Vec3& rotationCentre,
                       const Quaternion& rotation, const Vec3* translation) {
    // No turn at all is the identity, but for the signs of its zeros.
    const bool unturned = rotation.x == 0.0f && rotation.y == 0.0f && rotation.z == 0.0f && rotation.w == 1.0f;
    if (unturned) return ScaledTurnBy(kNoTurn, scalingCentre, scaling, rotationCentre, translation);
    return ScaledTurnBy(MatrixRotationQuaternion(rotation), scalingCentre, scaling, rotationCentre, translation);
}

}  // namespace

Matrix MatrixRotationQuaternion(const Quaternion& q) {
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    const float k = length > 0.0f ? 1.0f / length : 0.0f;
    const float x = q.x * k, y = q.y * k, z = q.z * k, w = q.w * k;
    Matrix m = MatrixIdentity();
    if (length == 0.0f) return m;
    m.m[0][0] = 1.0f - 2.0f * (y * y + z * z);
    m.m[0][1] = 2.0f * (x * y + z * w);
    m.m[0][2] = 2.0f * (x * z - y * w);
    m.m[1][0] = 2.0f * (x * y - z * w);
    m.m[1][1] = 1.0f - 2.0f * (x * x + z * z);
    m.m[1][2] = 2.0f * (y * z + x * w);
    m.m[2][0] = 2.0f * (x * z + y * w);
    m.m[2][1] = 2.0f * (y * z - x * w);
    m.m[2][2] = 1.0f - 2.0f * (x * x + y * y);
    return m;
}

Quaternion QuaternionSlerp(const Quaternion& a, const Quaternion& b, float t) {
    float cosine = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    Quaternion to = b;
    if (cosine < 0.0f) {
        cosine = -cosine;
        to = {-b.x, -b.y, -b.z, -b.w};
    }
    float wa = 1.0f - t;
    float wb = t;
    // Nearly equal rotations interpolate linearly, where the sine below would vanish.
    if (cosine < 0.9999f) {
        const float angle = std::acos(cosine);
        const float sine = std::sin(angle);
        wa = std::sin((1.0f - t) * angle) / sine;
        wb = std::sin(t * angle) / sine;
    }
    return {wa * a.x + wb * to.x, wa * a.y + wb * to.y, wa * a.z + wb * to.z, wa * a.w + wb * to.w};
}

Quaternion QuaternionRotationYawPitchRoll(float yaw, float pitch, float roll) {
    // A sprite turns about z alone, mostly not at all: the sine and cosine of a signed zero are the
    // zero itself and one.
    const auto sine = [](float half) { return half == 0.0f ? half : std::sin(half); };
    const auto cosine = [](float half) { return half == 0.0f ? 1.0f : std::cos(half); };
    const float sy = sine(yaw * 0.5f), cy = cosine(yaw * 0.5f);
    const float sp = sine(pitch * 0.5f), cp = cosine(pitch * 0.5f);
    const float sr = sine(roll * 0.5f), cr = cosine(roll * 0.5f);
    return Quaternion{cy * sp * cr + sy * cp * sr, sy * cp * cr - cy * sp * sr, cy * cp * sr - sy * sp * cr,
                      cy * cp * cr + sy * sp * sr};
}

// The largest of w, x, y and z is found first, so that the division stays well away from 0.
Quaternion QuaternionRotationMatrix(const Matrix& matrix) {
    const auto& m = matrix.m;
    const float trace = m[0][0] + m[1][1] + m[2][2];
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        return Quaternion{(m[1][2] - m[2][1]) / s, (m[2][0] - m[0][2]) / s, (m[0][1] - m[1][0]) / s, 0.25f * s};
    }
    if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
        const float s = std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]) * 2.0f;
        return Quaternion{0.25f * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s, (m[1][2] - m[2][1]) / s};
    }
    if (m[1][1] > m[2][2]) {
        const float s = std::sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]) * 2.0f;
        return Quaternion{(m[0][1] + m[1][0]) / s, 0.25f * s, (m[1][2] + m[2][1]) / s, (m[2][0] - m[0][2]) / s};
    }
    const float s = std::sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]) * 2.0f;
    return Quaternion{(m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25f * s, (m[0][1] - m[1][0]) / s};
}

Matrix MatrixScalingAbout(const Vec3& centre, const Vec3& scaling) {
    return ScaledTurnBy(kNoTurn, centre, scaling, centre, nullptr);
}

Matrix MatrixTransformation(const Vec3* scalingCentre, const Quaternion* scalingRotation, const Vec3* scaling,
                            const Vec3* rotationCentre, const Quaternion* rotation, const Vec3* translation) {
    if (scaling && rotation && !scalingRotation) {
        return ScaledTurnAbout(scalingCentre ? *scalingCentre : Vec3{}, *scaling,
                               rotationCentre ? *rotationCentre : Vec3{}, *rotation, translation);
    }
    // Products with the identity are left out: every sprite of a frame comes through here.
    Matrix out = MatrixIdentity();
    if (scaling) {
        const Vec3 centre = scalingCentre ? *scalingCentre : Vec3{};
        const Quaternion turn = scalingRotation ? Normalised(*scalingRotation) : Quaternion{0.0f, 0.0f, 0.0f, 1.0f};
        out = MatrixTranslation(-centre.x, -centre.y, -centre.z);
        if (scalingRotation) out = MatrixMultiply(out, MatrixRotationQuaternion(Conjugate(turn)));
        out = MatrixMultiply(out, MatrixScaling(scaling->x, scaling->y, scaling->z));
        if (scalingRotation) out = MatrixMultiply(out, MatrixRotationQuaternion(turn));
        out = MatrixMultiply(out, MatrixTranslation(centre.x, centre.y, centre.z));
    }
    if (rotation) {
        const Vec3 centre = rotationCentre ? *rotationCentre : Vec3{};
        out = MatrixMultiply(out, MatrixTranslation(-centre.x, -centre.y, -centre.z));
        out = MatrixMultiply(out, MatrixRotationQuaternion(*rotation));
        out = MatrixMultiply(out, MatrixTranslation(centre.x, centre.y, centre.z));
    }
    if (translation) out = MatrixMultiply(out, MatrixTranslation(translation->x, translation->y, translation->z));
    return out;
}

}  // namespace gfx
