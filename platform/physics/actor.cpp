#include "platform/physics/actor.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_shapes.h"
#include "platform/physics/scene_world.h"

namespace physics {

namespace {

// Below these speeds a body counts as still and its wake counter runs down.
constexpr float kSleepLinearVelocity = 0.15f;
constexpr float kSleepAngularVelocity = 0.14f;

// The runtime's damping c slows a body by e^(-c t); Bullet's d by (1 - d)^t.
float BulletDamping(float damping) { return 1.0f - std::exp(-std::max(damping, 0.0f)); }

// Every line of [start, start + size): a line at each step of 64 bytes, and the last byte's.
template <size_t size>
void PrefetchBytes(const void* start) {
    const char* const bytes = static_cast<const char*>(start);
    for (size_t offset = 0; offset < size; offset += 64) __builtin_prefetch(bytes + offset);
    __builtin_prefetch(bytes + size - 1);
}

// The origins first: an actor that moved differs there.
bool SameBits(const btTransform& a, const btTransform& b) {
    if (std::memcmp(&a.getOrigin(), &b.getOrigin(), 3 * sizeof(btScalar)) != 0) return false;
    const btMatrix3x3& p = a.getBasis();
    const btMatrix3x3& q = b.getBasis();
    for (int row = 0; row < 3; ++row) {
        if (std::memcmp(&p[row], &q[row], 3 * sizeof(btScalar)) != 0) return false;
    }
    return true;
}

bool IsIdentity(const Mat34& pose) {
    const Mat34 identity;
    return std::memcmp(&pose, &identity, sizeof(Mat34)) == 0;
}

// A body the solver never moves needs no inertia, so its one convex shape at its own origin can
// be its collision shape: the bounds and the contacts skip the compound's child tree.
bool TakesLoneShape(const ActorDesc& desc, bool movedBySolver) {
    if (movedBySolver || desc.shape.mesh != nullptr || desc.shapes.size() != 1) return false;
    const ShapeDesc& shape = desc.shapes.front();
    const bool convex = shape.type == ShapeType::Sphere || shape.type == ShapeType::Box || shape.type == ShapeType::Capsule;
    return convex && IsIdentity(shape.localPose);
}

float ShapeMass(const ShapeDesc& shape, float actorDensity) {
    if (shape.mass > 0.0f) return shape.mass;
    return (shape.density > 0.0f ? shape.density : actorDensity) * Volume(shape);
}

}  // namespace

Actor::Actor(const ActorDesc& desc, SceneWorld& world, uint32_t creationNumber)
    : m_world(world),
      m_dynamic(desc.body.has_value()),
      m_kinematic(m_dynamic && desc.body->kinematic),
      // Actors made together do not all go into the tree from its root on the same frame.
      m_treeMoves(static_cast<uint8_t>(creationNumber)),
      m_creationNumber(creationNumber),
      m_group(desc.group),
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
    m_onlySpheres = std::all_of(m_shapeTypes.begin(), m_shapeTypes.end(), [](ShapeType type) { return type == ShapeType::Sphere; });
    if (m_children.size() == 1 && m_children.front()->isConvex()) {
        m_soleShape = static_cast<const btConvexShape*>(m_children.front().get());
        // The compound's child pose is made from the same description, bit for bit.
        m_soleShapePose = desc.shapes.front().localPose;
        if (m_onlySpheres) m_soleSphereRadius = static_cast<const btSphereShape*>(m_soleShape)->getRadius();
    }

    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (m_dynamic) {
        m_mass = desc.body->mass > 0.0f ? desc.body->mass : shapesMass;
        m_wakeCounter = desc.body->wakeUpCounter;
    }
    if (IsMovedBySolver()) m_compound->calculateLocalInertia(m_mass, inertia);
    // Mass 0 makes a static or kinematic body: the world keeps it where it is put.
    const float solverMass = IsMovedBySolver() ? m_mass : 0.0f;
    btCollisionShape* bodyShape =
        TakesLoneShape(desc, IsMovedBySolver()) ? m_children.front().get() : static_cast<btCollisionShape*>(m_compound.get());
    if (bodyShape != m_compound.get() && bodyShape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        m_sphereReach = bodyShape->getMargin();
    }
    btRigidBody::btRigidBodyConstructionInfo info(solverMass, nullptr, bodyShape, inertia);
    info.m_startWorldTransform = ToBullet(desc.globalPose);
    if (IsMovedBySolver()) {
        info.m_linearDamping = BulletDamping(desc.body->linearDamping);
        info.m_angularDamping = BulletDamping(desc.body->angularDamping);
        info.m_linearSleepingThreshold = kSleepLinearVelocity;
        info.m_angularSleepingThreshold = kSleepAngularVelocity;
    }
    m_body = std::make_unique<btRigidBody>(info);
    m_body->setUserPointer(this);
    if (m_kinematic) {
        m_body->setCollisionFlags(m_body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        m_body->setActivationState(DISABLE_DEACTIVATION);
    }
}

Actor::~Actor() { RemoveFromWorld(); }

Mat34 Actor::GetGlobalPose() const { return FromBullet(m_body->getWorldTransform()); }

void Actor::SetGlobalPose(const Mat34& pose) {
    const btTransform transform = ToBullet(pose);
    // Most actors the game places each frame stand where they stood; their bounds still hold.
    if (!m_boundsStale && SameBits(transform, m_body->getWorldTransform()) &&
        SameBits(transform, m_body->getInterpolationWorldTransform())) {
        return;
    }
    const btVector3 motion = transform.getOrigin() - m_body->getWorldTransform().getOrigin();
    m_body->setWorldTransform(transform);
    m_body->setInterpolationWorldTransform(transform);
    // Rays and sweeps before the next step already find the actor where it now is, and the step
    // takes these bounds as they are.
    if (IsMovedBySolver()) {
        m_world.updateSingleAabb(m_body.get());
    } else {
        m_world.PlaceBounds(*m_body, m_proxy, BoundsWhereItStands(), motion, m_treeMoves);
    }
    m_world.BodyMoved(*m_body);
    m_boundsStale = false;
}

void Actor::PrefetchPlacement() const {
    PrefetchBytes<sizeof(btTransform)>(&m_body->getWorldTransform());
    PrefetchBytes<sizeof(btTransform)>(&m_body->getInterpolationWorldTransform());
    if (m_proxy) PrefetchBytes<sizeof(btDbvtProxy)>(m_proxy);
}

// Bullet's own bounds of the body's shape; a sphere's are its centre and radius alone.
ShapeBounds Actor::BoundsWhereItStands() const {
    const btTransform& pose = m_body->getWorldTransform();
    if (m_sphereReach > 0.0f) {
        const btVector3 reach(m_sphereReach, m_sphereReach, m_sphereReach);
        return {pose.getOrigin() - reach, pose.getOrigin() + reach};
    }
    ShapeBounds bounds;
    m_body->getCollisionShape()->getAabb(pose, bounds.low, bounds.high);
    return bounds;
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
    if (!IsMovedBySolver()) return;
    m_body->setLinearVelocity(ToBullet(velocity));
    Wake();
}

Vec3 Actor::GetAngularVelocity() const { return FromBullet(m_body->getAngularVelocity()); }

void Actor::SetAngularVelocity(const Vec3& velocity) {
    if (!IsMovedBySolver()) return;
    m_body->setAngularVelocity(ToBullet(velocity));
    Wake();
}

void Actor::AddForce(const Vec3& force) {
    if (!IsMovedBySolver()) return;
    m_body->applyCentralForce(ToBullet(force));
    Wake();
}

void Actor::AddForceAtPosition(const Vec3& force, const Vec3& globalPosition) {
    if (!IsMovedBySolver()) return;
    m_body->applyForce(ToBullet(force), ToBullet(globalPosition) - m_body->getWorldTransform().getOrigin());
    Wake();
}

void Actor::SetPairClass(uint8_t pairClass) {
    if (pairClass >= kPairClasses || pairClass == m_pairClass) return;
    m_pairClass = pairClass;
    // A body the solver moves pairs whatever its class.
    if (m_proxy && !IsMovedBySolver()) m_world.RefilterPairs(m_proxy);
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
    if (m_onlySpheres && m_soleShape != nullptr) m_soleSphereRadius = static_cast<const btSphereShape*>(m_soleShape)->getRadius();
    if (m_sphereReach > 0.0f) m_sphereReach = m_body->getCollisionShape()->getMargin();
    // Rays, sweeps and the next step already meet the new size.
    m_world.updateSingleAabb(m_body.get());
    m_world.BodyMoved(*m_body);
}

}  // namespace physics
