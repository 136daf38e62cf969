#include "platform/physics/actor.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_shapes.h"

namespace physics {

namespace {

// Below these speeds a body counts as still and its wake counter runs down.
constexpr float kSleepLinearVelocity = 0.15f;
constexpr float kSleepAngularVelocity = 0.14f;

// The runtime's damping c slows a body by e^(-c t); Bullet's d by (1 - d)^t.
float BulletDamping(float damping) { return 1.0f - std::exp(-std::max(damping, 0.0f)); }

float ShapeMass(const ShapeDesc& shape, float density) {
    return shape.mass > 0.0f ? shape.mass : density * Volume(shape);
}

}  // namespace

Actor::Actor(const ActorDesc& desc, btDiscreteDynamicsWorld& world, uint32_t creationNumber)
    : m_world(world),
      m_creationNumber(creationNumber),
      m_group(desc.group),
      m_dynamic(desc.body.has_value()),
      m_density(desc.density),
      m_userData(desc.userData),
      m_name(desc.name),
      m_meshShape(desc.shape),
      m_compound(std::make_unique<btCompoundShape>()) {
    if (desc.shape.mesh != nullptr) {
        m_children.push_back(MakeBulletShape(desc.shape));
        m_compound->addChildShape(ToBullet(desc.shape.localPose), m_children.back().get());
        m_shapeTypes.push_back(ShapeType::TriangleMesh);
    }
    const float density = desc.density > 0.0f ? desc.density : 1.0f;
    float shapesMass = 0.0f;
    for (const ShapeDesc& shape : desc.shapes) {
        m_children.push_back(MakeBulletShape(shape));
        m_compound->addChildShape(ToBullet(shape.localPose), m_children.back().get());
        m_shapeTypes.push_back(shape.type);
        shapesMass += ShapeMass(shape, density);
    }
    if (!desc.shapes.empty()) m_material = desc.shapes.front().material;

    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (m_dynamic) {
        m_mass = desc.body->mass > 0.0f ? desc.body->mass : shapesMass;
        m_compound->calculateLocalInertia(m_mass, inertia);
        m_wakeCounter = desc.body->wakeUpCounter;
    }
    // Mass 0 makes a static body: the world keeps it where it is put.
    btRigidBody::btRigidBodyConstructionInfo info(m_mass, nullptr, m_compound.get(), inertia);
    info.m_startWorldTransform = ToBullet(desc.globalPose);
    if (m_dynamic) {
        info.m_linearDamping = BulletDamping(desc.body->linearDamping);
        info.m_angularDamping = BulletDamping(desc.body->angularDamping);
        info.m_linearSleepingThreshold = kSleepLinearVelocity;
        info.m_angularSleepingThreshold = kSleepAngularVelocity;
    }
    m_body = std::make_unique<btRigidBody>(info);
    m_body->setUserPointer(this);
}

Actor::~Actor() { m_world.removeRigidBody(m_body.get()); }

Mat34 Actor::GetGlobalPose() const { return FromBullet(m_body->getWorldTransform()); }

void Actor::SetGlobalPose(const Mat34& pose) {
    const btTransform transform = ToBullet(pose);
    m_body->setWorldTransform(transform);
    m_body->setInterpolationWorldTransform(transform);
    // Rays and sweeps before the next step already find the actor where it now is.
    m_world.updateSingleAabb(m_body.get());
}

Vec3 Actor::GetGlobalPosition() const { return GetGlobalPose().translation; }

void Actor::SetGlobalPosition(const Vec3& position) {
    Mat34 pose = GetGlobalPose();
    pose.translation = position;
    SetGlobalPose(pose);
}

Quat Actor::GetGlobalOrientation() const { return FromBullet(m_body->getWorldTransform().getRotation()); }

void Actor::SetGlobalOrientation(const Quat& orientation) {
    btTransform transform = m_body->getWorldTransform();
    transform.setRotation(ToBullet(orientation).normalized());
    SetGlobalPose(FromBullet(transform));
}

Vec3 Actor::GetLinearVelocity() const { return FromBullet(m_body->getLinearVelocity()); }

void Actor::SetLinearVelocity(const Vec3& velocity) {
    if (!m_dynamic) return;
    m_body->setLinearVelocity(ToBullet(velocity));
    Wake();
}

Vec3 Actor::GetAngularVelocity() const { return FromBullet(m_body->getAngularVelocity()); }

void Actor::SetAngularVelocity(const Vec3& velocity) {
    if (!m_dynamic) return;
    m_body->setAngularVelocity(ToBullet(velocity));
    Wake();
}

void Actor::AddForce(const Vec3& force) {
    if (!m_dynamic) return;
    m_body->applyCentralForce(ToBullet(force));
    Wake();
}

void Actor::AddForceAtPosition(const Vec3& force, const Vec3& globalPosition) {
    if (!m_dynamic) return;
    m_body->applyForce(ToBullet(force), ToBullet(globalPosition) - m_body->getWorldTransform().getOrigin());
    Wake();
}

void Actor::SetSphereRadius(float radius) {
    for (size_t shape = 0; shape < m_shapeTypes.size(); ++shape) {
        if (m_shapeTypes[shape] != ShapeType::Sphere) continue;
        static_cast<btSphereShape*>(m_children[shape].get())->setUnscaledRadius(radius);
        // The compound keeps each child's bounds in a tree of its own: the same pose refreshes them.
        const int child = static_cast<int>(shape);
        m_compound->updateChildTransform(child, m_compound->getChildTransform(child), false);
    }
    m_compound->recalculateLocalAabb();
    // Rays, sweeps and the next step already meet the new size.
    m_world.updateSingleAabb(m_body.get());
}

}  // namespace physics
