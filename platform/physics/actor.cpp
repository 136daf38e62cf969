#include "platform/physics/actor.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

namespace physics {

namespace {

btTransform ToBullet(const Mat34& pose) {
    const auto& r = pose.rows;
    const btMatrix3x3 basis(r[0][0], r[0][1], r[0][2], r[1][0], r[1][1], r[1][2], r[2][0], r[2][1], r[2][2]);
    return btTransform(basis, btVector3(pose.translation.x, pose.translation.y, pose.translation.z));
}

}  // namespace

Actor::Actor(const ActorDesc& desc)
    : m_shape(desc.shape), m_density(desc.density), m_userData(desc.userData), m_name(desc.name) {
    const Vec3& s = desc.shape.scale;
    m_scaled = std::make_unique<btScaledBvhTriangleMeshShape>(desc.shape.mesh->GetBulletShape(), btVector3(s.x, s.y, s.z));
    // Mass 0: the world keeps the body where it is put.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, m_scaled.get());
    info.m_startWorldTransform = ToBullet(desc.globalPose) * ToBullet(desc.shape.localPose);
    m_body = std::make_unique<btRigidBody>(info);
    m_body->setUserPointer(this);
}

Actor::~Actor() = default;

}  // namespace physics
