/*
 * Copies vectors, quaternions and poses component by component between the two sets of types, with
 * no change of units or axes. The overloads are chosen by argument type.
 */
#pragma once
// Conversions between the layer's values and Bullet's. Only the layer's own sources include this.
#include <btBulletDynamicsCommon.h>

#include "platform/physics/pose.h"

namespace physics {

inline btVector3 ToBullet(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Both sides keep w last. Nothing is normalised here, so a quaternion that is not of unit length
// stays so.
inline btQuaternion ToBullet(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

inline btTransform ToBullet(const Mat34& pose) {
    const auto& r = pose.rows;
    // Bullet takes the nine values row by row and also turns column vectors, so no transpose is
    // needed.
    const btMatrix3x3 basis(r[0][0], r[0][1], r[0][2], r[1][0], r[1][1], r[1][2], r[2][0], r[2][1], r[2][2]);
    return btTransform(basis, ToBullet(pose.translation));
}

inline Mat34 FromBullet(const btTransform& transform) {
    Mat34 pose;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) pose.rows[row][column] = transform.getBasis()[row][column];
    }
    pose.translation = FromBullet(transform.getOrigin());
    return pose;
}

}  // namespace physics
