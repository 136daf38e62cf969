#pragma once
// One collision shape of a model: the primitive the physics set-up builds and where it
// sits. Only the first shape of a model is ever consulted; the others are kept as read.
#include <cstdint>

#include "basics/data/binary_reader.h"
#include "basics/vector3.h"

// Primitives.
constexpr int32_t kCollisionNone = 0;
constexpr int32_t kCollisionSphere = 1;
constexpr int32_t kCollisionSphereAndBox = 2;
constexpr int32_t kCollisionSphereAndCapsule = 3;
constexpr int32_t kCollisionSphereAndMesh = 4;

struct CollisionShape {
    // The stored shape; record version 0 holds a 64-byte block after the rotation and
    // another after the scale. False when the file ended within it.
    bool Load(CBinaryReader& file, int32_t recordVersion);

    int32_t m_primitive = kCollisionNone;
    CVector3 m_offset{0.0f, 0.0f, 0.0f};
    CVector3 m_rotation{0.0f, 0.0f, 0.0f};  // yaw, pitch, roll
    CVector3 m_scale{0.0f, 0.0f, 0.0f};
    int32_t m_keptValue = 0;
};
